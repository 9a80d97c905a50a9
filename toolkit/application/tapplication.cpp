// SPDX-License-Identifier: GPL-3.0-or-later
#include "tapplication.h"

#include "applicationwindow.h"
#include "toolkit/accessibility/toolkitaccessibility.h"
#include "toolkit/controls/handlerguard.h"
#include "toolkit/controls/tform.h"
#include "toolkit/description/fonts.h"
#include "toolkit/startup/fontconfiguration.h"
#include "toolkit/startup/sessionbus.h"

#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QMessageBox>
#include <QSessionManager>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>

TApplication *Application = nullptr;

namespace {

// MAINICON's picture and the sizes drawn from it: the small icon of a
// caption or taskbar (16) and screens of twice the density (64). Given every
// size it asks for, the platform never scales a different drawing in.
constexpr const char *IconResources[] = {":/MAINICON-16", ":/MAINICON", ":/MAINICON-64"};

QIcon LoadApplicationIcon()
{
    QIcon icon;
    for (const char *name : IconResources) {
        // A program built without the program's resources (a test of the
        // toolkit alone) has no icon.
        if (!QFile::exists(QString::fromLatin1(name)))
            continue;
        // Read as what it is: a name without a suffix would make Qt probe every
        // image format plugin, and a file icon would load the icon engines.
        QImageReader reader(QString::fromLatin1(name), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

// Runs before the QApplication base is built, so that nothing of Qt has
// started fontconfig or asked for the session bus yet.
int &BeforeQt(int &argc)
{
    PrepareFontConfiguration();
    PrepareSessionBus();
    return argc;
}

// The buttons and the group box take the desktop's themed look, as every
// program's controls do on Windows. On Windows 11 Qt would otherwise choose a
// style of its own making (Fluent), which looks like no other program's there.
void UseThemedWindowsStyle()
{
#if defined(Q_OS_WIN)
    if (QApplication::style()->name() != QLatin1String("windows11"))
        return;
    if (QStyle *themed = QStyleFactory::create(QStringLiteral("windowsvista")))
        QApplication::setStyle(themed);
#endif
}

} // namespace

QString ApplicationTitleFromPath(const QString &path)
{
    const qsizetype lastSeparator = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    QString name = path.mid(lastSeparator + 1);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    const qsizetype firstLength = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(firstLength) + name.mid(firstLength).toLower();
}

TApplication::TApplication(int &argc, char **argv)
    : QApplication(BeforeQt(argc), argv)
{
    Application = this;
    m_title = ApplicationTitleFromPath(applicationFilePath());
    setApplicationName(m_title);
    // The main window ends the program itself; the application window would
    // otherwise keep it alive, and Qt never quits for a tool window.
    setQuitOnLastWindowClosed(false);
    // Session managers that restore sessions (xfce4-session, ksmserver) would
    // otherwise start the drill again at the next login, in front of whoever
    // logs in then. A log-off still closes it.
    connect(this, &QGuiApplication::commitDataRequest, this, &TApplication::neverRestart);
    connect(this, &QGuiApplication::saveStateRequest, this, &TApplication::neverRestart);
    UseThemedWindowsStyle();
    InstallFontSubstitutes();
    InstallToolkitAccessibility();
    SetHandlerErrorReport([this](const QString &message) { ShowException(message); });
    setWindowIcon(LoadApplicationIcon());
    m_applicationWindow = new ApplicationWindow(m_title, windowIcon());
}

TApplication::~TApplication()
{
    SetHandlerErrorReport({});
    delete m_applicationWindow;
    Application = nullptr;
}

TForm *TApplication::MainForm() const
{
    return m_mainForm;
}

// The application window owns every form, so that none has a taskbar entry
// of its own.
void TApplication::formCreated(TForm *form)
{
    form->setParent(m_applicationWindow, form->windowFlags());
    form->DoCreate();
    if (!m_mainForm) {
        m_mainForm = form;
        m_applicationWindow->setMainForm(form);
        connect(form, &TForm::closed, this, &TApplication::Terminate);
    }
}

int TApplication::Run()
{
    if (m_mainForm) {
        m_applicationWindow->showWithMainForm();
        m_mainForm->show();
        m_mainForm->activateWindow();
    }
    exec();
    m_applicationWindow->hide();
    delete m_mainForm.data();
    m_mainForm = nullptr;
    return 0;
}

void TApplication::neverRestart(QSessionManager &manager)
{
    manager.setRestartHint(QSessionManager::RestartNever);
}

void TApplication::Terminate()
{
    exit(0);
}

void TApplication::ShowException(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, m_title, message, QMessageBox::Ok, m_mainForm);
    box.exec();
}
