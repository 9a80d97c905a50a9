// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1description.h"

#include "generated/designconstants.h"

#include <array>

namespace {

// Holds the main window as constant data: its fonts, two builders for the paired parts of a card,
// the object list and the form record that ties them together. TForm1's constructor passes the
// record to FormReader and then binds its controls by the names stored here. Handlers are stored
// as names too, and have to match the tables in tform1.cpp that turn them into member functions.
constexpr StoredFont WindowFont{"MS Sans Serif", -11};
constexpr StoredFont TextFont{"Arial Unicode MS", -24};
constexpr StoredFont NumberFont{"MS Sans Serif", -32};
constexpr StoredFont GroupFont{"MS Sans Serif", -16};
constexpr StoredFont ButtonFont{"MS Sans Serif", -24};

// Every number a card is dealt, 1 to 900, is at most three digits, none
// wider than three of the font's widest digit. The designed font holds them
// in a card; with any other fallback the digits are narrowed to fit.
constexpr const char *WidestNumbers[] = {"000", "111", "222", "333", "444",
                                         "555", "666", "777", "888", "999"};

// A card's number label and its cover share one 60 x 37 box.
constexpr StoredLabel NumberLabel(const char *name, int left, int top)
{
    // The caption "0" only fills the label until the first deal, which FormCreate starts by
    // clicking B1. With autoSize off the box stays 60 x 37 whatever the caption, so it keeps
    // matching the cover's.
    return {.name = name,
            .box = {left, top, 60, 37},
            .caption = "0",
            .font = NumberFont,
            .alignment = TAlignment::taCenter,
            .autoSize = false,
            .transparent = true,
            .captionsToHold = WidestNumbers};
}

// While the card is covered, the clear brush lets the number show through the cover, which lies on
// top and takes the press. Revealing sends the cover behind the label and gives it the verdict's
// colour. The box has to stay the same as NumberLabel's.
constexpr StoredShape Cover(const char *name, int left, int top, const char *onMouseDown)
{
    return {.name = name,
            .box = {left, top, 60, 37},
            .shape = TShapeType::stRoundRect,
            .penColor = clGray,
            .brushStyle = TBrushStyle::bsClear,
            .cursor = TCursor::crHandPoint,
            .onMouseDown = onMouseDown};
}

// The cards form three rows of five, 70 apart across and 56 down: card 8 is third in the second
// row, so its left is 20 + 2 * 70 = 160 and its top 96 + 56 = 152. Label and cover repeat the same
// position and have to be moved together. The size counts every entry, 30 of them for the cards,
// and an entry beyond 41 does not compile. GroupBox1 is listed ahead of the two buttons that name
// it as parent. Both swatches share one stored colour until FormCreate gives them the legend's.
const std::array<StoredObject, 41> Objects{
    StoredLabel{.name = "L_tema",
                .box = {10, 10, 352, 66},
                .caption = "Выбираем щелчком все числа, которые делятся нацело на 5",
                .font = TextFont,
                .wordWrap = true,
                .transparent = true},
    StoredImage{.name = "Image1",
                .box = {456, 40, 67, 78},
                .picture = ":/owl.png",
                .picture2x = ":/owl@2x.png",
                .autoSize = true,
                .transparent = true},
    NumberLabel("Label1", 20, 96),   Cover("Shape1", 20, 96, "Shape1MouseDown"),
    NumberLabel("Label2", 90, 96),   Cover("Shape2", 90, 96, "Shape2MouseDown"),
    NumberLabel("Label3", 160, 96),  Cover("Shape3", 160, 96, "Shape3MouseDown"),
    NumberLabel("Label4", 230, 96),  Cover("Shape4", 230, 96, "Shape4MouseDown"),
    NumberLabel("Label5", 300, 96),  Cover("Shape5", 300, 96, "Shape5MouseDown"),
    NumberLabel("Label6", 20, 152),  Cover("Shape6", 20, 152, "Shape6MouseDown"),
    NumberLabel("Label7", 90, 152),  Cover("Shape7", 90, 152, "Shape7MouseDown"),
    NumberLabel("Label8", 160, 152), Cover("Shape8", 160, 152, "Shape8MouseDown"),
    NumberLabel("Label9", 230, 152), Cover("Shape9", 230, 152, "Shape9MouseDown"),
    NumberLabel("Label10", 300, 152), Cover("Shape10", 300, 152, "Shape10MouseDown"),
    NumberLabel("Label11", 20, 208), Cover("Shape11", 20, 208, "Shape11MouseDown"),
    NumberLabel("Label12", 90, 208), Cover("Shape12", 90, 208, "Shape12MouseDown"),
    NumberLabel("Label13", 160, 208), Cover("Shape13", 160, 208, "Shape13MouseDown"),
    NumberLabel("Label14", 230, 208), Cover("Shape14", 230, 208, "Shape14MouseDown"),
    NumberLabel("Label15", 300, 208), Cover("Shape15", 300, 208, "Shape15MouseDown"),
    StoredLabel{.name = "Label16",
                .box = {426, 242, 65, 33},
                .caption = "верно",
                .font = TextFont,
                .transparent = true},
    StoredLabel{.name = "Label17",
                .box = {426, 266, 91, 33},
                .caption = "неверно",
                .font = TextFont,
                .transparent = true},
    StoredShape{.name = "Shape16", .box = {400, 256, 20, 10}, .brushColor = clMoneyGreen},
    StoredShape{.name = "Shape17", .box = {400, 280, 20, 10}, .brushColor = clMoneyGreen},
    StoredGroupBox{.name = "GroupBox1",
                   .box = {10, 320, 510, 65},
                   .caption = "задание",
                   .color = clWhite,
                   .font = GroupFont},
    StoredSpeedButton{.name = "SpeedButton2",
                      .box = {380, 20, 120, 30},
                      .caption = "выход",
                      .font = ButtonFont,
                      .onClick = "SpeedButton2Click",
                      .parent = "GroupBox1"},
    StoredButton{.name = "B1",
                 .box = {112, 20, 138, 30},
                 .caption = "повторить",
                 .font = ButtonFont,
                 .onClick = "B1Click",
                 .parent = "GroupBox1"},
    StoredComponent{.name = "XPManifest1", .className = "TXPManifest", .left = 992, .top = 8},
    StoredComponent{.name = "XPManifest2", .className = "TXPManifest", .left = 384, .top = 120},
};

} // namespace

// Defined below Objects because it refers to them, and objects of one source file are initialized
// in order of definition. The stored left and top give way to 120 and 40 once FormCreate runs.
// That handler uses B1 and the shapes, which are bound only after the description has been read,
// so it cannot run during the reading itself.
const StoredForm Form1Description{
    .name = "Form1",
    .caption = design::Caption,
    .left = 394,
    .top = 132,
    .clientWidth = 534,
    .clientHeight = 409,
    .color = clWhite,
    .font = WindowFont,
    .borderStyle = TBorderStyle::bsToolWindow,
    .formStyle = TFormStyle::fsStayOnTop,
    .onCreate = "FormCreate",
    .objects = Objects,
};
