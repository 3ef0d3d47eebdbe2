/*
 * Joins the file's path and the problem into one Polish message.
 */
#include "slownik/BladSlownika.h"

BladSlownika::BladSlownika(const std::filesystem::path& file, const std::string& problem)
    : std::runtime_error("Lista słów " + file.string() + ": " + problem)
{
}
