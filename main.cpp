#include "ui/qt/ApplicationSetup.h"
#include "ui/qt/DisplayCheck.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/StartOptions.h"
#include "ui/qt/TerminationSignals.h"

#include <QApplication>
#include <QSessionManager>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdlib>
#include <iostream>

int main(int argc, char* argv[]) {
    const QString version = QStringLiteral(ROTATIONSKURVE_VERSION);
    // --help and --version need no display. Qt's own options (-platform) are known only once
    // QApplication has taken them, so the arguments are read again below.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const ParsedStartOptions early = ParseStartOptions(arguments, version);
        !early.Help.empty()) {
        std::cout << early.Help << '\n';
        return EXIT_SUCCESS;
    }
    // Before Qt looks for a display: without one it would only list its platform plugins.
    if (const auto noDisplay =
            NoDisplayMessage([](const char* name) { return std::getenv(name); })) {
        std::cerr << *noDisplay << '\n';
        return EXIT_FAILURE;
    }
    QApplication application(argc, argv);
    // The data folder, where the log is kept between runs, is named after the program.
    QCoreApplication::setApplicationName(QStringLiteral("rotationskurve"));
    // Lets Wayland desktops match the window to its menu entry and icon; the build passes the id
    // the desktop entry is named after.
    QGuiApplication::setDesktopFileName(QStringLiteral(ROTATIONSKURVE_APP_ID));
    const ParsedStartOptions parsed = ParseStartOptions(QApplication::arguments(), version);
    if (!parsed.Help.empty()) {
        std::cout << parsed.Help << '\n';
        return EXIT_SUCCESS;
    }
    if (!parsed.Options) {
        std::cerr << parsed.Error << '\n';
        return 2;
    }
    SetUpApplicationLook();
    const QTemporaryDir qtSettings;
    if (qtSettings.isValid())
        KeepQtSettingsIn(qtSettings.path());

    MainWindow form;
    if (parsed.Options->Task)
        form.Form().StartAsTask();
    if (parsed.Options->Teacher)
        form.Form().StartAsTeacher();
    form.UseLogStore(QtLogStore::DefaultFolder());
    form.OfferStoredLogAfterFirstFrame();
    // A kill, a hang-up or Ctrl+C ends at once: every row is in the store already.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::Received, &application,
                     [] { QCoreApplication::exit(EXIT_SUCCESS); });
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &form,
                     [&form](QSessionManager& manager) {
                         const bool mayAsk = manager.allowsInteraction();
                         if (!form.EndSession(mayAsk))
                             manager.cancel();
                         if (mayAsk)
                             manager.release();
                     });
    form.showMaximized();
    return QApplication::exec();
}
