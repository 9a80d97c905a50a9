#include "form1accessibility.h"

#include "accessiblecard.h"
#include "accessibleform1.h"
#include "numberpool.h"
#include "tform1.h"
#include "tshape.h"

#include <QAccessible>

namespace {

int CardNumberOf(const TForm1 *form, const QObject *cover)
{
    for (int number = 1; number <= drill::CardCount; ++number) {
        if (form->Shape(number) == cover)
            return number;
    }
    return 0;
}

// Installed after the toolkit's factory, so Qt asks this one first about a
// shape: the card covers are the window's, the other shapes the toolkit's.
QAccessibleInterface *Form1Accessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("TForm1"))
        return new AccessibleForm1(static_cast<TForm1 *>(object));
    if (className == QLatin1String("TShape")) {
        if (auto *form = qobject_cast<TForm1 *>(object->parent())) {
            if (const int number = CardNumberOf(form, object))
                return new AccessibleCard(form, number);
        }
    }
    return nullptr;
}

} // namespace

void InstallForm1Accessibility()
{
    QAccessible::installFactory(Form1Accessible);
}
