#include "platform/forms/desktop.h"
#include "platform/forms/desktop/theme.h"

#include <QApplication>
#include <QCommonStyle>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// Stands for Fusion under the flat style, and keeps the palette with which each box reaches it.
class PaletteWitness : public QCommonStyle {
public:
    void drawComplexControl(ComplexControl, const QStyleOptionComplex* option, QPainter*,
                            const QWidget*) const override {
        palettes.push_back(option->palette);
    }

    mutable std::vector<QPalette> palettes;
};

QPalette withBase(const QColor& color) {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Base, color);
    return palette;
}

// Fusion names the pictures it caches of a box by the palette's serial number, and Qt keeps every name; each
// coloured widget has a palette of its own, so boxes painted with theirs would leave names behind for ever.
TEST(FlatStyle, PaintsBoxesOfEqualColoursWithOnePalette) {
    const Desktop desktop;
    const std::unique_ptr<QStyle> style(newFlatStyle());
    auto* fusion = new PaletteWitness; // owned by the style
    static_cast<QProxyStyle&>(*style).setBaseStyle(fusion);
    QImage image(80, 24, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);

    const QPalette shaded = withBase(QColor(0xee, 0xee, 0xee));
    const QPalette shadedAlike = withBase(QColor(0xee, 0xee, 0xee));
    const QPalette yellow = withBase(Qt::yellow);
    ASSERT_NE(shaded.cacheKey(), shadedAlike.cacheKey());
    for (const QPalette& palette : {shaded, shadedAlike, yellow}) {
        QStyleOptionComboBox box;
        box.palette = palette;
        box.rect = image.rect();
        style->drawComplexControl(QStyle::CC_ComboBox, &box, &painter);
        QStyleOptionSpinBox spin;
        spin.palette = palette;
        spin.rect = image.rect();
        style->drawComplexControl(QStyle::CC_SpinBox, &spin, &painter);
    }

    const std::vector<QPalette>& seen = fusion->palettes;
    ASSERT_EQ(seen.size(), 6u);
    const QPalette expected[] = {shaded, shaded, shaded, shaded, yellow, yellow};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i], expected[i]) << "box " << i;
        EXPECT_EQ(seen[i].cacheKey(), seen[i < 4 ? 0 : 4].cacheKey()) << "box " << i;
    }
    EXPECT_NE(seen[0].cacheKey(), seen[4].cacheKey());
}

} // namespace
} // namespace tavelorn
