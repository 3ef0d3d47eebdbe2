#include "ui/plytkon.h"

int main(int argc, char** argv)
{
    plytkonApp app(argc, argv);
    return app.InitInstance();
}
