// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fonts.h"
#include "toolkit/controls/brush.h"
#include "toolkit/controls/tform.h"
#include "toolkit/controls/tlabel.h"
#include "toolkit/controls/tshape.h"

#include <span>
#include <variant>

// A window's stored description: the objects it is built from, in creation
// order, each with the values it stores. Whatever a record leaves out keeps
// the default of its control kind, as written here.

enum class TCursor { crDefault, crHandPoint };

struct StoredBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct StoredLabel {
    const char *name;
    StoredBox box;
    const char *caption = "";
    StoredFont font;
    TAlignment alignment = TAlignment::taLeftJustify;
    bool autoSize = true;
    bool wordWrap = false;
    bool transparent = false;
    const char *parent = nullptr;
    // The captions a label of fixed size is given while the window runs (a
    // card's numbers, say), or as wide as the widest of them: its font is
    // narrowed, never shortened, as far as the widest needs to fit its box.
    std::span<const char *const> captionsToHold = {};
};

struct StoredShape {
    const char *name;
    StoredBox box;
    TShapeType shape = TShapeType::stRectangle;
    TColor penColor = clBlack;
    TBrushStyle brushStyle = TBrushStyle::bsSolid;
    TColor brushColor = clWhite;
    TCursor cursor = TCursor::crDefault;
    const char *onMouseDown = nullptr;
    const char *parent = nullptr;
};

struct StoredImage {
    const char *name;
    StoredBox box;
    const char *picture = nullptr;
    const char *picture2x = nullptr;
    bool autoSize = false;
    bool transparent = false;
    const char *parent = nullptr;
};

struct StoredGroupBox {
    const char *name;
    StoredBox box;
    const char *caption = "";
    TColor color = clBtnFace;
    StoredFont font;
    const char *parent = nullptr;
};

// A speed button (drawn by its parent, never focused) or a push button (a
// child window that takes the focus): both store the same values.
template <class Control>
struct StoredButtonOf {
    const char *name;
    StoredBox box;
    const char *caption = "";
    StoredFont font;
    const char *onClick = nullptr;
    const char *parent = nullptr;
};

class TSpeedButton;
class TButton;
using StoredSpeedButton = StoredButtonOf<TSpeedButton>;
using StoredButton = StoredButtonOf<TButton>;

// A component with no presence at run time: its place is one on the design
// surface only, and loading creates nothing for it.
struct StoredComponent {
    const char *name;
    const char *className;
    int left = 0;
    int top = 0;
};

using StoredObject = std::variant<StoredLabel, StoredShape, StoredImage, StoredGroupBox,
                                  StoredSpeedButton, StoredButton, StoredComponent>;

struct StoredForm {
    const char *name;
    const char *caption;
    int left = 0;
    int top = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    TColor color = clBtnFace;
    StoredFont font;
    TBorderStyle borderStyle = TBorderStyle::bsSizeable;
    TFormStyle formStyle = TFormStyle::fsNormal;
    const char *onCreate = nullptr;
    std::span<const StoredObject> objects;
};
