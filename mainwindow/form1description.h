// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/description/storeddescription.h"

// The main window as it is stored: every object in creation order.
extern const StoredForm Form1Description;
