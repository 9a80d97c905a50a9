// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkitaccessibility.h"

#include "accessiblegraphic.h"
#include "accessiblegroupbox.h"
#include "accessiblelabel.h"
#include "readergreeting.h"
#include "toolkit/controls/tgroupbox.h"
#include "toolkit/controls/tlabel.h"

#include <QAccessible>

namespace {

// Qt walks an object's classes from the most derived one, so a subclass with
// a factory of its own is served before these.
QAccessibleInterface *ToolkitAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("TLabel"))
        return new AccessibleLabel(static_cast<TLabel *>(object));
    if (className == QLatin1String("TShape") || className == QLatin1String("TImage"))
        return new AccessibleGraphic(static_cast<QWidget *>(object));
    if (className == QLatin1String("TGroupBox"))
        return new AccessibleGroupBox(static_cast<TGroupBox *>(object));
    return nullptr;
}

} // namespace

void InstallToolkitAccessibility()
{
    QAccessible::installFactory(ToolkitAccessible);
    ReaderGreeting::Install();
}
