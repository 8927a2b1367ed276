/*
 * Turns the argument list into exactly one of three results: options to start with, an error text
 * or a text to show. The checks run in a fixed order, and the first that applies decides: parse
 * errors, stray arguments, version, help, then the options. So a mistyped option is reported even
 * beside "--help". Nothing is printed here and the program is not ended; both are left to the
 * caller.
 */
#include "ui/qt/StartOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

ParsedStartOptions ParseStartOptions(const QStringList& arguments, const QString& version) {
    QCommandLineParser parser;
    // "-aufgabe" would otherwise be read as seven one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption task(QStringLiteral("aufgabe"));
    parser.addOption(task);
    const QCommandLineOption teacher(QStringLiteral("lehrer"));
    parser.addOption(teacher);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(help);
    const QCommandLineOption versionOption(QStringLiteral("version"));
    parser.addOption(versionOption);
    // Only the last part of the path goes into the messages: "/usr/bin/kurve" becomes "kurve".
    const QString program =
        arguments.isEmpty() ? QStringLiteral("rotationskurve") : QFileInfo(arguments[0]).fileName();
    const QString usage = QStringLiteral("Aufruf: %1 [--aufgabe] [--lehrer]").arg(program);
    // parse() reports failure by its result, whereas process() would print a message and exit by
    // itself.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        // Parsing can also fail with known options, as in "--aufgabe=1", where a flag is given a
        // value. No unknown name exists then, so Qt's text is used.
        const QString what = unknown.isEmpty()
                                 ? parser.errorText()
                                 : QStringLiteral("unbekannte Option „%1“").arg(unknown.first());
        // All three texts go in by one arg() call, so a "%1" typed by the user is not replaced in
        // turn.
        return {std::nullopt, QStringLiteral("%1: %2\n%3").arg(program, what, usage).toStdString()};
    }
    if (!parser.positionalArguments().isEmpty())
        return {std::nullopt, QStringLiteral("%1: unerwartetes Argument „%2“\n%3")
                                  .arg(program, parser.positionalArguments().first(), usage)
                                  .toStdString()};
    // Tested before help, so "--help --version" shows the version.
    if (parser.isSet(versionOption))
        return {std::nullopt, {}, QStringLiteral("rotationskurve %1").arg(version).toStdString()};
    if (parser.isSet(help))
        return {std::nullopt,
                {},
                QStringLiteral("%1\n\nRotationskurve der Galaxie NGC3198: ein simuliertes "
                               "Radioteleskop misst die Rotationsgeschwindigkeit.\n\n"
                               "  --aufgabe   startet als Aufgabe für die Klasse: „v selbst "
                               "berechnen“ ist eingeschaltet und gesperrt.\n"
                               "  --lehrer    bietet beim Drucken das Lösungsblatt mit allen "
                               "57 Messwerten und Ergebnissen an.\n"
                               "  --help      zeigt diese Hilfe.\n"
                               "  --version   zeigt die Version des Programms.")
                    .arg(usage)
                    .toStdString()};
    return {StartOptions{parser.isSet(task), parser.isSet(teacher)}, {}, {}};
}
