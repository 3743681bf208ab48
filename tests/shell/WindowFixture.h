#pragma once
// The set-up the calculator window's tests share: each test a fresh window on its own program
// folder, settings file and home (ProgramTestFolder.h), a watchdog that closes any modal dialog
// and fails the test on one it did not expect (ModalCloser.h), and the error boxes the window
// shows, kept here instead of shown (the window's context is given a handler that keeps them).
// A test class derives from it and calls SetUpWindowTest from its init() and TearDownWindowTest
// from its cleanup().
#include "shell/CalculatorWindow.h"
#include "shell/ErrorBox.h"

#include <QByteArray>
#include <QStringList>
#include <QTest>
#include <memory>

#include "ModalCloser.h"
#include "ProgramTestFolder.h"

class WindowFixture {
protected:
    std::unique_ptr<ProgramTestFolder> folder_;
    std::unique_ptr<CalculatorWindow> window_;
    std::unique_ptr<ModalCloser> watchdog_; // fails a test fast on a dialog it did not intercept
    QStringList errorBoxes_;                // the texts of the error boxes shown, in order
    QString errorTitle_;                    // the last one's title

    // False when the test's folder could not be made.
    bool SetUpWindowTest() {
        folder_ = std::make_unique<ProgramTestFolder>();
        errorBoxes_.clear();
        errorTitle_.clear();
        watchdog_ = std::make_unique<ModalCloser>(200);
        return folder_->IsValid();
    }

    // False when a modal dialog the test did not expect appeared.
    bool TearDownWindowTest() {
        window_.reset();
        const bool noDialog = watchdog_->opened.isEmpty();
        watchdog_.reset();
        folder_.reset();
        return noDialog;
    }

    // The test folder's context, its error boxes kept in errorBoxes_ and errorTitle_.
    ProgramContext Context() {
        ProgramContext context = folder_->Context();
        context.errorBox = [this](QWidget*, const QString& title, const QString& text) {
            errorTitle_ = title;
            errorBoxes_ << text;
        };
        return context;
    }

    // Starts the window on a settings file holding `ini` (left as it is when empty), shown.
    CalculatorWindow& StartWindow(const QByteArray& ini = {}) {
        if (!ini.isEmpty()) folder_->Write("pivella.Ini", ini);
        window_ = std::make_unique<CalculatorWindow>(Context());
        window_->show();
        if (!QTest::qWaitForWindowExposed(window_.get())) qWarning("window not exposed");
        return *window_;
    }
};
