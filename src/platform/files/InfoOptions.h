#pragma once

#include <QString>

#include <cstdio>

// `--version` and `--help` of the programs, answered before any application
// object is made (so with no display): the text goes to standard output.
namespace files {

// "zelto 1.2.3": the program's name and the version of this build.
QString versionLine(const QString& program);

// When the first argument is --version or --help (-h), prints the version
// line or the help text and returns true: the caller ends with exit status 0.
bool answerInfoOption(int argc, char** argv, const QString& program, const QString& help, std::FILE* out = stdout);

} // namespace files
