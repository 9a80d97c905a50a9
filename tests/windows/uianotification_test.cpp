// SPDX-License-Identifier: GPL-3.0-or-later
// What a Windows screen reader gets of the cards and of the program's
// messages through Qt's UI Automation bridge, in the program's own process,
// on Qt's Windows platform under wine. From another process wine 10's client
// reaches the elements' names and control types (windows_uia_test.sh) but no
// pattern and no event, so the cards' Invoke and Toggle patterns and the
// notifications are read here, from the bridge's own providers.
//
// The bridge's three calls into uiautomationcore that matter here (Qt's
// MinGW build finds them in the loaded uiautomationcore.dll) are redirected
// to this test's own: the provider it hands back for the window, whether a
// client is listening (always), and the notifications it raises, which
// Windows would pass on to the screen reader. What Windows and the screen
// reader then do with a notification is not seen here.
#include "tests/support/form1test.h"
#include "tests/support/testmain.h"

#include "mainwindow/tform1.h"
#include "mainwindow/unit1.h"
#include "toolkit/controls/tlabel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

#include <windows.h>
#include <ole2.h>
#include <uiautomation.h>

#include <cstring>

namespace {

IRawElementProviderSimple *WindowProvider = nullptr;
QStringList Notifications;

LRESULT WINAPI RecordWindowProvider(HWND, WPARAM, LPARAM, IRawElementProviderSimple *provider)
{
    if (provider != nullptr) {
        provider->AddRef();
        if (WindowProvider != nullptr)
            WindowProvider->Release();
        WindowProvider = provider;
    }
    return 0;
}

WINBOOL WINAPI AlwaysListening()
{
    return TRUE;
}

HRESULT WINAPI RecordNotification(IRawElementProviderSimple *, NotificationKind, NotificationProcessing, BSTR text,
                                  BSTR)
{
    Notifications.append(QString::fromWCharArray(text, int(SysStringLen(text))));
    return S_OK;
}

// Makes the function NAME of uiautomationcore.dll jump to TARGET (mov rax,
// TARGET; jmp rax over its first bytes); it is never called again itself.
bool Redirect(const char *name, const void *target)
{
    auto *function = reinterpret_cast<unsigned char *>(
        reinterpret_cast<void *>(GetProcAddress(LoadLibraryW(L"uiautomationcore.dll"), name)));
    if (function == nullptr)
        return false;
    unsigned char jump[12] = {0x48, 0xB8, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xE0};
    std::memcpy(jump + 2, &target, sizeof target);
    DWORD protection = 0;
    if (!VirtualProtect(function, sizeof jump, PAGE_EXECUTE_READWRITE, &protection))
        return false;
    std::memcpy(function, jump, sizeof jump);
    VirtualProtect(function, sizeof jump, protection, &protection);
    FlushInstructionCache(GetCurrentProcess(), function, sizeof jump);
    return true;
}

// One element of the tree as the bridge provides it.
struct Element {
    IRawElementProviderFragment *fragment = nullptr;

    IRawElementProviderSimple *simple() const
    {
        IRawElementProviderSimple *provider = nullptr;
        fragment->QueryInterface(__uuidof(IRawElementProviderSimple), reinterpret_cast<void **>(&provider));
        return provider;
    }

    VARIANT property(PROPERTYID id) const
    {
        VARIANT value;
        VariantInit(&value);
        if (IRawElementProviderSimple *provider = simple()) {
            provider->GetPropertyValue(id, &value);
            provider->Release();
        }
        return value;
    }

    int controlType() const
    {
        VARIANT value = property(UIA_ControlTypePropertyId);
        return value.vt == VT_I4 ? int(value.lVal) : 0;
    }

    QString name() const
    {
        VARIANT value = property(UIA_NamePropertyId);
        QString name;
        if (value.vt == VT_BSTR)
            name = QString::fromWCharArray(value.bstrVal, int(SysStringLen(value.bstrVal)));
        VariantClear(&value);
        return name;
    }

    template <typename Pattern> Pattern *pattern(PATTERNID id) const
    {
        IRawElementProviderSimple *provider = simple();
        IUnknown *unknown = nullptr;
        Pattern *pattern = nullptr;
        if (provider != nullptr && SUCCEEDED(provider->GetPatternProvider(id, &unknown)) && unknown != nullptr) {
            unknown->QueryInterface(__uuidof(Pattern), reinterpret_cast<void **>(&pattern));
            unknown->Release();
        }
        if (provider != nullptr)
            provider->Release();
        return pattern;
    }

    bool invoke() const
    {
        IInvokeProvider *invoke = pattern<IInvokeProvider>(UIA_InvokePatternId);
        if (invoke == nullptr)
            return false;
        const bool invoked = SUCCEEDED(invoke->Invoke());
        invoke->Release();
        return invoked;
    }

    // The toggle state, -1 without the Toggle pattern.
    int toggleState() const
    {
        IToggleProvider *toggle = pattern<IToggleProvider>(UIA_TogglePatternId);
        if (toggle == nullptr)
            return -1;
        ToggleState state = ToggleState_Indeterminate;
        toggle->get_ToggleState(&state);
        toggle->Release();
        return int(state);
    }

    QList<Element> children() const
    {
        QList<Element> children;
        IRawElementProviderFragment *child = nullptr;
        fragment->Navigate(NavigateDirection_FirstChild, &child);
        while (child != nullptr) {
            children.append({child});
            IRawElementProviderFragment *next = nullptr;
            child->Navigate(NavigateDirection_NextSibling, &next);
            child = next;
        }
        return children;
    }
};

// The window's element, as a screen reader's first request (WM_GETOBJECT)
// makes the bridge hand it over; that request also turns the bridge on.
Element WindowElement()
{
    const HWND window = reinterpret_cast<HWND>(Form1->winId());
    SendMessageW(window, WM_GETOBJECT, 0, LPARAM(UiaRootObjectId));
    IRawElementProviderFragment *fragment = nullptr;
    if (WindowProvider != nullptr)
        WindowProvider->QueryInterface(__uuidof(IRawElementProviderFragment), reinterpret_cast<void **>(&fragment));
    return {fragment};
}

} // namespace

class UiaNotificationTest : public Form1Test {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void connectingHearsTheTaskAndTheDeal();
    void theCardsAreButtonsNamedByTheirNumbers();
    void invokingACardRevealsItTogglesItAndNotifiesItsVerdict();
    void invokingRepeatDealsAndNotifiesTheNewNumbers();

private:
    static QList<Element> WindowChildren();
    static QString DealMessage();
    static QString NumberOf(int card) { return Number(card)->caption(); }
    static QString Verdict(int card) { return NumberOf(card).toInt() % 5 == 0 ? "верно" : "неверно"; }
};

void UiaNotificationTest::initTestCase()
{
    QVERIFY(Redirect("UiaReturnRawElementProvider", reinterpret_cast<const void *>(&RecordWindowProvider)));
    QVERIFY(Redirect("UiaClientsAreListening", reinterpret_cast<const void *>(&AlwaysListening)));
    QVERIFY(Redirect("UiaRaiseNotificationEvent", reinterpret_cast<const void *>(&RecordNotification)));
}

void UiaNotificationTest::init()
{
    Form1Test::init();
    Notifications.clear();
}

// The window's children, once the screen reader's connection has been
// greeted (connectingHearsTheTaskAndTheDeal; waited for up to five seconds),
// with no notification since.
QList<Element> UiaNotificationTest::WindowChildren()
{
    const Element window = WindowElement();
    if (window.fragment == nullptr)
        return {};
    QTest::qWaitFor([] { return !Notifications.isEmpty(); });
    Notifications.clear();
    return window.children();
}

QString UiaNotificationTest::DealMessage()
{
    QStringList numbers;
    for (int card = 1; card <= CardCount; ++card)
        numbers << NumberOf(card);
    return "Разложено 15 чисел: " + numbers.join(", ");
}

// A screen reader that connects once the window is shown hears the task and
// the deal then, as the program's start announces them.
void UiaNotificationTest::connectingHearsTheTaskAndTheDeal()
{
    QVERIFY(ShowForm());
    const Element window = WindowElement();
    QVERIFY(window.fragment != nullptr);
    const QString task = window.children().value(0).name();
    QCOMPARE(task, QStringLiteral("Выбираем щелчком все числа, которые делятся нацело на 5"));
    QTRY_COMPARE(Notifications.join(" | "), task + ". " + DealMessage());
}

void UiaNotificationTest::theCardsAreButtonsNamedByTheirNumbers()
{
    QVERIFY(ShowForm());
    const QList<Element> children = WindowChildren();
    // The task, the owl, the fifteen cards, the legend's two words, the group.
    QCOMPARE(children.size(), 2 + CardCount + 2 + 1);
    for (int card = 1; card <= CardCount; ++card) {
        const Element &element = children.at(1 + card);
        QCOMPARE(element.controlType(), UIA_ButtonControlTypeId);
        QCOMPARE(element.name(), NumberOf(card));
        QCOMPARE(element.toggleState(), int(ToggleState_Off));
    }
}

void UiaNotificationTest::invokingACardRevealsItTogglesItAndNotifiesItsVerdict()
{
    QVERIFY(ShowForm());
    const QList<Element> children = WindowChildren();
    QVERIFY(children.size() > 2 + 3);
    const Element third = children.at(1 + 3);
    QVERIFY(third.invoke());
    QTRY_VERIFY(IsRevealed(3));
    QCOMPARE(third.toggleState(), int(ToggleState_On));
    QTRY_COMPARE(Notifications.join(" | "), NumberOf(3) + ", " + Verdict(3));
}

void UiaNotificationTest::invokingRepeatDealsAndNotifiesTheNewNumbers()
{
    QVERIFY(ShowForm());
    const QList<Element> children = WindowChildren();
    QCOMPARE(children.size(), 2 + CardCount + 2 + 1);
    QVERIFY(children.at(2).invoke());
    QTRY_VERIFY(IsRevealed(1));
    const QList<Element> group = children.last().children();
    QCOMPARE(group.size(), 2);
    QCOMPARE(group.at(0).name(), QStringLiteral("повторить"));
    const int deals = Deals();
    Notifications.clear();
    QVERIFY(group.at(0).invoke());
    QTRY_COMPARE(Deals(), deals + 1);
    QTRY_COMPARE(Notifications.join(" | "), DealMessage());
    QVERIFY(IsCovered(1));
    QCOMPARE(children.at(2).name(), NumberOf(1));
    QCOMPARE(children.at(2).toggleState(), int(ToggleState_Off));
}

PRIZNAK5_TEST_MAIN(UiaNotificationTest)

#include "uianotification_test.moc"
