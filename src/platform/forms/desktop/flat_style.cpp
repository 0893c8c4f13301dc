/*
 * Paints the program's flat look on top of Qt's Fusion style. FlatStyle receives Qt's drawing
 * calls and sends each to a small painting function above it, or on to Fusion where the look does
 * not differ. Colours come from the theme constants. Title bars are laid out by titlePart() alone,
 * for painting as well as for the rectangles Qt asks for, so the two agree. Combo boxes and spin
 * boxes are still Fusion's, but painted with palettes shared through a list that lasts as long as
 * the process.
 */
#include "platform/forms/desktop/theme.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

#include <vector>

namespace tavelorn {
namespace {

constexpr int titleHeight = 28;
constexpr int titleButtonWidth = 32;
constexpr int frameWidth = 4;

// Qt centres a pen on its path, so the rectangle shrinks by half a pixel on each side and a line
// one pixel wide fills whole pixels. A rectangle of 80 x 24 at the origin is traced from 0.5 to
// 79.5 and from 0.5 to 23.5.
void drawRounded(QPainter& painter, const QRect& rect, const QBrush& fill, const QColor& line) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(line);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.restore();
}

// QRect::bottom() is the last row inside the rectangle, not the one after it: 23 for a height of
// 24 from row 0.
void drawBottomLine(QPainter& painter, const QRect& rect, const QColor& color) {
    painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, color);
}

void drawButton(QPainter& painter, const QStyleOption& option) {
    // The cast gives null for an option of another kind, which then simply has no default button.
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
    const bool isDefault = button && button->features & QStyleOptionButton::DefaultButton;
    const bool focused = option.state & QStyle::State_HasFocus;
    // Disabled comes first, so hover, focus and the default mark leave no trace on such a button.
    if (!(option.state & QStyle::State_Enabled))
        return drawRounded(painter, option.rect, theme::window, theme::divider);
    QColor fill = theme::base;
    // Pressed or checked wins over hover and focus, which share the lighter tint; focus still
    // shows in the border.
    if (option.state & (QStyle::State_Sunken | QStyle::State_On))
        fill = theme::accentTint.darker(106);
    else if (option.state & QStyle::State_MouseOver || focused)
        fill = theme::accentTint;
    drawRounded(painter, option.rect, fill, focused || isDefault ? theme::accent : theme::outline);
}

void drawHeaderSection(QPainter& painter, const QRect& rect) {
    painter.fillRect(rect, theme::window);
    painter.fillRect(rect.right(), rect.top(), 1, rect.height(), theme::divider);
    // Drawn after the divider, so the darker line also takes the corner pixel where the two meet.
    drawBottomLine(painter, rect, theme::outline);
}

void drawTab(QPainter& painter, const QStyleOption& option) {
    const QRect rect = option.rect;
    // The accent bar fills the last three rows: 27 to 29 in a tab 30 high from row 0.
    if (option.state & QStyle::State_Selected)
        painter.fillRect(rect.left(), rect.bottom() - 2, rect.width(), 3, theme::accent);
    else if (option.state & QStyle::State_MouseOver && option.state & QStyle::State_Enabled)
        painter.fillRect(rect.adjusted(0, 2, 0, -2), theme::accentTint);
}

void drawGroupFrame(QPainter& painter, const QStyleOption& option, const QWidget* widget) {
    // The title is read as a property because the widget is only known as a QWidget; with no
    // widget or an empty title the frame uses the full height.
    const bool titled = widget && !widget->property("title").toString().isEmpty();
    // With a font 16 high the frame starts 19 pixels down, below the title.
    const int top = titled ? option.fontMetrics.height() + 3 : 0;
    drawRounded(painter, option.rect.adjusted(0, top, 0, 0), Qt::NoBrush, theme::divider);
}

void drawScrollBar(QPainter& painter, const QStyleOptionComplex& bar, const QRect& slider) {
    const bool inUse = bar.state & (QStyle::State_MouseOver | QStyle::State_Sunken);
    const QColor color = inUse ? theme::disabledText : theme::outline;
    painter.fillRect(bar.rect, theme::window);
    // A disabled bar shows its empty trough only.
    if (bar.state & QStyle::State_Enabled)
        drawRounded(painter, slider.adjusted(3, 3, -3, -3), color, color);
}

void drawMenuBarItem(QPainter& painter, const QStyleOptionMenuItem& item) {
    const bool enabled = item.state & QStyle::State_Enabled;
    // The background is filled even for an item at rest, which wipes out an earlier highlight.
    painter.fillRect(item.rect, theme::window);
    if (enabled && item.state & QStyle::State_Selected)
        drawRounded(painter, item.rect, theme::accentTint, theme::accentTint);
    painter.setPen(enabled ? theme::text : theme::disabledText);
    painter.drawText(item.rect, Qt::AlignCenter | Qt::TextShowMnemonic, item.text);
}

QColor frameColor(const QStyleOption& option) {
    return option.state & QStyle::State_Active ? theme::accent : theme::outline;
}

void drawOutline(QPainter& painter, const QRect& rect, const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing); // or a side may vanish at a fractional scale
    painter.fillRect(rect.left(), rect.top(), rect.width(), 1, color);
    painter.fillRect(rect.left(), rect.top(), 1, rect.height(), color);
    painter.fillRect(rect.right(), rect.top(), 1, rect.height(), color);
    drawBottomLine(painter, rect, color);
    painter.restore();
}

void drawTitleGlyph(QPainter& painter, QStyle::SubControl button, const QRect& rect, const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // The origin moves to the middle of the centre pixel, so the glyphs can use small whole
    // coordinates. A line from -4 to 4 covers nine pixels, the same number on either side of the
    // centre.
    painter.translate(QPointF(rect.center()) + QPointF(0.5, 0.5));
    if (button == QStyle::SC_TitleBarCloseButton) {
        painter.drawLines(QList{QLine(-4, -4, 4, 4), QLine(-4, 4, 4, -4)});
    } else if (button == QStyle::SC_TitleBarMinButton) {
        painter.drawLine(-4, 0, 4, 0);
    } else if (button == QStyle::SC_TitleBarMaxButton) {
        painter.drawRect(-4, -4, 8, 8);
    } else {
        painter.drawRect(-4, -2, 6, 6);
        painter.drawLines(QList{QLine(-2, -4, 4, -4), QLine(4, -4, 4, 2)});
    }
    painter.restore();
}

/// From the right edge leftwards.
QList<QStyle::SubControl> titleButtons(const QStyleOptionTitleBar& bar) {
    QList<QStyle::SubControl> buttons;
    if (bar.titleBarFlags & Qt::WindowSystemMenuHint)
        buttons << QStyle::SC_TitleBarCloseButton;
    if (bar.titleBarFlags & Qt::WindowMaximizeButtonHint)
        buttons << (bar.titleBarState & Qt::WindowMaximized ? QStyle::SC_TitleBarNormalButton
                                                            : QStyle::SC_TitleBarMaxButton);
    if (bar.titleBarFlags & Qt::WindowMinimizeButtonHint)
        buttons << (bar.titleBarState & Qt::WindowMinimized ? QStyle::SC_TitleBarNormalButton
                                                            : QStyle::SC_TitleBarMinButton);
    return buttons;
}

// For a bar 300 wide from 0 with three buttons, close starts at 268, the next at 236 and the last
// at 204; the label keeps the 204 pixels before them. A button the window does not have gives
// indexOf() -1, so place 0 and an empty rectangle.
QRect titlePart(const QStyleOptionTitleBar& bar, QStyle::SubControl part) {
    const QList<QStyle::SubControl> buttons = titleButtons(bar);
    if (part == QStyle::SC_TitleBarLabel)
        return bar.rect.adjusted(0, 0, -titleButtonWidth * int(buttons.size()), 0);
    const int place = int(buttons.indexOf(part)) + 1;
    if (place == 0)
        return {};
    return {bar.rect.right() + 1 - place * titleButtonWidth, bar.rect.top(), titleButtonWidth,
            bar.rect.height()};
}

void drawTitleBar(QPainter& painter, const QStyleOptionTitleBar& bar, const QWidget* window) {
    const bool active = bar.state & QStyle::State_Active;
    const QColor ink = active ? theme::base : theme::mutedText;
    // The fill starts at the widget's corner and spans its whole width, not just bar.rect. The 1
    // turns the number of the last row into a height.
    const QRect whole = window ? QRect(0, 0, window->width(), bar.rect.bottom() + 1) : bar.rect;
    painter.fillRect(whole, active ? theme::accent : theme::window.darker(104));
    drawOutline(painter, whole, frameColor(bar));

    painter.setPen(ink);
    painter.drawText(titlePart(bar, QStyle::SC_TitleBarLabel).adjusted(10, 0, 0, 0), Qt::AlignVCenter,
                     bar.text);
    for (QStyle::SubControl button : titleButtons(bar)) {
        const QRect rect = titlePart(bar, button);
        // Only the button under the mouse is darkened. The black is translucent, so one value
        // works on the accent of an active bar and on the pale inactive one.
        if (bar.activeSubControls & button && bar.state & (QStyle::State_MouseOver | QStyle::State_Sunken))
            painter.fillRect(rect, QColor(0, 0, 0, 36));
        drawTitleGlyph(painter, button, rect, ink);
    }
}

/// The one palette of these colours that painting uses. Fusion keeps the pictures of the boxes it paints in
/// Qt's pixmap cache, named among other things by the palette's serial number, and every widget whose
/// colours are set has a palette, and a serial number, of its own: each box so coloured would add pictures
/// that no other box can use, and Qt keeps the name of every picture it has cached, even once the picture
/// itself is gone, so each window opened would leave names behind. Boxes that look alike, painted with one
/// palette, share their pictures and names. There are few colourings; an unusual one beyond the most kept
/// is painted with its own palette, as it comes.
const QPalette& sharedPalette(const QPalette& palette) {
    constexpr std::size_t mostKept = 64;
    static std::vector<QPalette> palettes;
    // Palettes are compared by content, not by serial number, so two widgets given equal colours
    // separately find the same entry.
    for (const QPalette& kept : palettes) {
        if (kept == palette)
            return kept;
    }
    if (palettes.size() == mostKept)
        return palette;
    // The reference points into the vector, which may move its elements when it grows. The caller
    // has to copy the palette before the next call, as paintedShared() does.
    return palettes.emplace_back(palette);
}

/// Paints a complex control of the kind that Fusion caches with the shared palette of its colours.
template <class Option>
bool paintedShared(const QStyle& style, QStyle::ComplexControl control, const QStyleOptionComplex& option,
                   QPainter& painter, const QWidget* widget) {
    const auto* specific = qstyleoption_cast<const Option*>(&option);
    if (!specific)
        return false;
    // Qt's option is const, so the palette is exchanged in a copy, which must keep the full type
    // for Fusion to find its fields.
    Option shared = *specific;
    shared.palette = sharedPalette(specific->palette);
    style.drawComplexControl(control, &shared, &painter, widget);
    return true;
}

class FlatStyle : public QProxyStyle {
public:
    FlatStyle() : QProxyStyle("Fusion") {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        switch (element) {
        case PE_PanelButtonCommand: return drawButton(*painter, *option);
        // A tool button at rest gets no panel at all. Hovering tints it, and only a pressed or
        // checked one has an accent border.
        case PE_PanelButtonTool:
            if (option->state & State_Enabled && option->state & (State_MouseOver | State_Sunken | State_On))
                drawRounded(*painter, option->rect, theme::accentTint,
                            option->state & (State_Sunken | State_On) ? theme::accent : theme::accentTint);
            return;
        case PE_FrameLineEdit:
            return drawRounded(*painter, option->rect, Qt::NoBrush,
                               option->state & State_HasFocus ? theme::accent : theme::outline);
        case PE_FrameGroupBox: return drawGroupFrame(*painter, *option, widget);
        // Of the frame around the pages only one line remains, a row below the top edge.
        case PE_FrameTabWidget:
            return painter->fillRect(option->rect.x(), option->rect.y() + 1, option->rect.width(), 1,
                                     theme::outline);
        case PE_Frame: return drawOutline(*painter, option->rect, theme::outline);
        case PE_FrameWindow: return drawOutline(*painter, option->rect, frameColor(*option));
        // Leaves out the frame that would surround each item of the status bar.
        case PE_FrameStatusBarItem: return;
        default: return QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        switch (element) {
        case CE_ToolBar: return drawBottomLine(*painter, option->rect, theme::divider);
        case CE_MenuBarEmptyArea: return painter->fillRect(option->rect, theme::window);
        case CE_MenuBarItem:
            return drawMenuBarItem(*painter, *static_cast<const QStyleOptionMenuItem*>(option));
        case CE_HeaderSection:
        case CE_HeaderEmptyArea: return drawHeaderSection(*painter, option->rect);
        case CE_TabBarTabShape: return drawTab(*painter, *option);
        case CE_CheckBox:
        case CE_RadioButton: {
            // Fusion marks the focus only after Qt's own Tab, which never comes: the windows move it.
            auto marked = *qstyleoption_cast<const QStyleOptionButton*>(option);
            if (marked.state & State_HasFocus)
                marked.state |= State_KeyboardFocusChange;
            return QProxyStyle::drawControl(element, &marked, painter, widget);
        }
        default: return QProxyStyle::drawControl(element, option, painter, widget);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        // Title bars are recognised by the type of their option, the rest by the control. In the
        // last test the first paintedShared() that succeeds ends the chain; the plain Fusion call
        // is reached only when the option is neither a combo box nor a spin box.
        if (const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option))
            drawTitleBar(*painter, *bar, widget);
        else if (control == CC_ScrollBar)
            drawScrollBar(*painter, *option, subControlRect(control, option, SC_ScrollBarSlider, widget));
        else if (control == CC_MdiControls)
            drawMaximizedButtons(*painter, *option, widget);
        else if (!paintedShared<QStyleOptionComboBox>(*baseStyle(), control, *option, *painter, widget) &&
                 !paintedShared<QStyleOptionSpinBox>(*baseStyle(), control, *option, *painter, widget))
            QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        // Qt uses these rectangles to find the button under the mouse, so they must come from the
        // function that drawTitleBar() paints by.
        if (const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option))
            return titlePart(*bar, part);
        return QProxyStyle::subControlRect(control, option, part, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        // Only the height has a minimum: an item of 80 x 19 becomes 80 x 25, and one of 80 x 30
        // stays. Separators keep their own low height.
        if (type == CT_MenuItem && item && item->menuItemType != QStyleOptionMenuItem::Separator)
            return size.expandedTo({0, 25});
        if (type == CT_PushButton)
            return size + QSize(8, 2);
        // The buttons of a maximised window get half as much width again, so 60 becomes 90.
        return type == CT_MdiControls ? QSize(size.width() * 3 / 2, size.height()) : size;
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        // The first two metrics set the room that Qt reserves for title bars and frames of inner
        // windows; titlePart() takes its height from the rectangle it is given.
        switch (metric) {
        case PM_TitleBarHeight: return titleHeight;
        case PM_MdiSubWindowFrameWidth: return frameWidth;
        case PM_ToolBarIconSize: return 22;
        case PM_MenuVMargin:
        case PM_MenuBarHMargin: return 4;
        case PM_MenuBarItemSpacing: return 2;
        case PM_MessageBoxIconSize: return 32;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override {
        switch (hint) {
        case SH_WindowFrame_Mask:
        case SH_EtchDisabledText:
        case SH_DialogButtonBox_ButtonsHaveIcons:
        case SH_ItemView_ActivateItemOnSingleClick: return false;
        // Qt passes this colour through the integer result, as a packed RGB value.
        case SH_Table_GridLineColor: return int(theme::divider.rgb());
        case SH_DialogButtonLayout: return 0; // the confirming button first, on every desktop
        default: return QProxyStyle::styleHint(hint, option, widget, result);
        }
    }

private:
    /// The buttons that a maximised window puts into the menu bar.
    void drawMaximizedButtons(QPainter& painter, const QStyleOptionComplex& option,
                              const QWidget* widget) const {
        // Each menu bar button is paired with the title bar button of the same meaning, so
        // drawTitleGlyph() serves both.
        for (auto [button, glyph] : {std::pair{SC_MdiCloseButton, SC_TitleBarCloseButton},
                                     std::pair{SC_MdiNormalButton, SC_TitleBarNormalButton},
                                     std::pair{SC_MdiMinButton, SC_TitleBarMinButton}}) {
            // The option lists the buttons that are present; one that is missing is skipped before
            // its rectangle is asked for.
            if (!(option.subControls & button))
                continue;
            const QRect rect = subControlRect(CC_MdiControls, &option, button, widget);
            if (option.activeSubControls & button)
                painter.fillRect(rect, theme::accentTint);
            drawTitleGlyph(painter, glyph, rect, theme::text);
        }
    }
};

} // namespace

// Each call makes a new style that nothing here keeps, so the caller has to hand it to an owner.
QStyle* newFlatStyle() {
    return new FlatStyle;
}

} // namespace tavelorn
