// The desktop program's own command-line options. Qt's (-platform and the like) are taken by
// QApplication before these are read.
#pragma once

#include <QStringList>

#include <optional>
#include <string>

struct StartOptions {
    // "--aufgabe": a task for the class, the velocity computed by the students.
    bool Task = false;
    // "--lehrer": the teacher's key ("Lösungsblatt") can be printed.
    bool Teacher = false;
};

// The options of `arguments` (the program's name first), or the German message for stderr when
// one is unknown or an argument is not an option, or for "--help" the usage and for "--version"
// the program's name and `version`, for stdout.
struct ParsedStartOptions {
    std::optional<StartOptions> Options;
    std::string Error;
    std::string Help;
};

[[nodiscard]] ParsedStartOptions ParseStartOptions(const QStringList& arguments,
                                                   const QString& version);
