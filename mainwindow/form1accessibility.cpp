// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1accessibility.h"

#include "accessiblecard.h"
#include "accessibleform1.h"
#include "tform1.h"
#include "drill/numberpool.h"
#include "toolkit/controls/tshape.h"

#include <QAccessible>

namespace {

// Covers are told by their stored names, which they carry from their
// creation on: Qt caches the interface it builds first, and it may build one
// while the window is still being read.
int CardNumberOf(const QObject *cover)
{
    const QString name = cover->objectName();
    if (!name.startsWith(QLatin1String("Shape")))
        return 0;
    const int number = QStringView(name).mid(5).toInt();
    return number <= drill::CardCount ? number : 0;
}

// Installed after the toolkit's factory, so Qt asks this one first about a
// shape: the card covers are the window's, the other shapes the toolkit's.
QAccessibleInterface *Form1Accessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("TForm1"))
        return new AccessibleForm1(static_cast<TForm1 *>(object));
    if (className == QLatin1String("TShape") && qobject_cast<TForm1 *>(object->parent())) {
        if (const int number = CardNumberOf(object))
            return new AccessibleCard(static_cast<TShape *>(object), number);
    }
    return nullptr;
}

} // namespace

void InstallForm1Accessibility()
{
    QAccessible::installFactory(Form1Accessible);
}
