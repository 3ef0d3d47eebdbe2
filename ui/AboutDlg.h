#pragma once
// The About box: the icon, the program's name and version, and OK.

#include "okno/Okno.h"

class AboutDlg : public Okno {
    Q_OBJECT
public:
    explicit AboutDlg(QWidget* parent);
};
