// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Makes the toolkit's own control kinds readable to screen readers. Qt asks
// the factory for an object's interface the first time the interface is
// needed (Qt 6.4 does so for every widget that is shown, with or without an
// assistive technology), so the interfaces hold nothing but their object and
// read everything else when asked.
void InstallToolkitAccessibility();
