#pragma once
// A scratch program folder with a copy of the built catalogue, a private instance lock, no
// splash pause, and every modal window and message recorded instead of shown.
#include "core/Globals.h"
#include "app/MDIForm1.h"
#include "app/modMain.h"
#include "core/modOptions.h"
#include "info/ShowModal.h"
#include "platform/MsgBox.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "report/modPrintOutline.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

class StartupFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(programDir.isValid());
        ClearSettings();
        SetEndProgramHandlerForTesting([this] { ++endCalls; });
        modals = std::make_unique<ModalInterceptor>([this](QDialog* dialog) {
            if (onModal)
                onModal(dialog);
        });
    }

    void TearDown() override
    {
        modals.reset();
        TearDownForTesting();
        SetEndProgramHandlerForTesting({});
        SetShellOpenerForTesting({});
        SetOutlinePrinterProviderForTesting({});
        MDIForm1::SetClockForTesting({});
        ClearSettings();
    }

    static void ClearSettings()
    {
        QFile::remove(SettingsFilePath(kOptAppName));
        QFile::remove(SettingsFilePath(kOptExtAppName));
    }

    // Copies files of the built program folder into the scratch one.
    void CopyFromProgram(const QStringList& names)
    {
        for (const QString& name : names) {
            const QString target = programDir.filePath(name);
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::remove(target);
            ASSERT_TRUE(QFile::copy(QStringLiteral(KZ_TEST_PROGRAM_DIR "/") + name, target)) << name.toStdString();
        }
    }

    void CopyCatalogue() { CopyFromProgram({QStringLiteral("KZCNCGen.mdb")}); }

    // An empty file in the folder: a path under it cannot be made a folder.
    static QString PlainFile(const QTemporaryDir& dir)
    {
        const QString path = dir.filePath(QStringLiteral("not-a-folder"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }

    StartupOptions Options() const
    {
        StartupOptions options;
        options.programFolder = programDir.path();
        options.instanceLockPath = lockPath();
        options.splashWaitMs = 0;
        return options;
    }

    QString lockPath() const { return lockDir.filePath(QStringLiteral("kz.lock")); }

    // A start that is not the first one and shows no what's-new window.
    void MarkAsStartedBefore()
    {
        SaveSetting(kOptAppName, kOptSectionGeneral, kOptKeyAppPath, programDir.path());
        SaveSetting(kOptAppName, kOptSectionOptions, kOptKeyWhatsNew, QStringLiteral("False"));
    }

    // A full start-up into the main window.
    void StartProgram()
    {
        CopyCatalogue();
        MarkAsStartedBefore();
        ASSERT_EQ(Main(Options()), StartupStatus::Running);
        ASSERT_NE(gMainForm, nullptr);
        messages.clear();
    }

    QTemporaryDir programDir;
    QTemporaryDir lockDir;
    MsgBoxRecorder messages;
    std::unique_ptr<ModalInterceptor> modals;
    std::function<void(QDialog*)> onModal;
    int endCalls = 0;
};
