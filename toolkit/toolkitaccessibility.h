#pragma once

// Makes the toolkit's own control kinds readable to screen readers. Qt asks
// the factory for an object's interface only when an assistive technology
// reads the object, so nothing is built before one does.
void InstallToolkitAccessibility();
