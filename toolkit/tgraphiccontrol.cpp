/*
 * Marks each new control as windowless and gives it no focus policy.
 */
#include "tgraphiccontrol.h"

#include "windowlesslist.h"

TGraphicControl::TGraphicControl(QWidget *parent)
    : QWidget(parent)
{
    WindowlessList::MarkWindowless(this);
    setFocusPolicy(Qt::NoFocus);
}
