// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QPointer>

#include <new>

class ApplicationWindow;
class QSessionManager;
class TForm;

// Derives the program's title from the executable's file name: the name after
// the last path separator (either slash), cut at its first dot, every
// character after the first in lower case.
QString ApplicationTitleFromPath(const QString &path);

// The program's application object: it owns the application window, which
// carries the program's one taskbar entry, and the main window it owns.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int &argc, char **argv);
    ~TApplication() override;

    QString Title() const { return m_title; }
    ApplicationWindow *applicationWindow() const { return m_applicationWindow; }
    TForm *MainForm() const;

    // The main routine calls it as written; Qt needs nothing done here.
    void Initialize() {}

    // The reference holds the new window before its construction begins, so
    // code run while it is built reaches it through the reference too. The
    // first window created becomes the main window.
    template <class Form>
    void CreateForm(Form *&reference)
    {
        void *memory = ::operator new(sizeof(Form));
        reference = static_cast<Form *>(memory);
        try {
            new (memory) Form();
        } catch (...) {
            reference = nullptr;
            ::operator delete(memory);
            throw;
        }
        formCreated(reference);
    }

    // Shows the main window and handles messages until termination is asked
    // for; then destroys the main window.
    int Run();
    void Terminate();

    void ShowException(const QString &message);

private:
    void formCreated(TForm *form);
    static void neverRestart(QSessionManager &manager);

    QString m_title;
    ApplicationWindow *m_applicationWindow = nullptr;
    // Cleared when the main window is destroyed, whoever destroys it.
    QPointer<TForm> m_mainForm;
};

extern TApplication *Application;
