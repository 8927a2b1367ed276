// Qt's file dialog writes its recent folders and column widths into the user's settings as it
// closes. The program keeps no settings: they land in the run's own folder, and the user's
// configuration stays as it was.
#include "ui/qt/ApplicationSetup.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(QtSettings, TheFileDialogWritesIntoTheRunsFolderNotTheUsersConfiguration) {
    // The test program points the user's configuration at an empty folder of its own.
    const QString userConfig = qEnvironmentVariable("XDG_CONFIG_HOME");
    ASSERT_FALSE(userConfig.isEmpty());
    const QTemporaryDir run;
    ASSERT_TRUE(run.isValid());
    KeepQtSettingsIn(run.path());
    {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        QCoreApplication::processEvents();
        dialog.close();
    }
    EXPECT_TRUE(QFileInfo::exists(run.filePath(QStringLiteral("QtProject.conf"))))
        << "the dialog kept its settings, in the run's folder";
    QDirIterator written(userConfig, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (written.hasNext())
        ADD_FAILURE() << "written into the user's configuration: " << written.next().toStdString();
}

} // namespace
