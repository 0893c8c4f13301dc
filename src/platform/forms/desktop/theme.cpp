/*
 * Gives the whole application a light look and Czech as its language. applyTheme() runs the
 * helpers in turn and needs the QApplication to exist, since the style, palettes, fonts and
 * translator are set on it. Settings for a single widget class come after the general ones, which
 * in Qt would discard them.
 */
#include "platform/forms/desktop/theme.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QPainter>
#include <QStandardPaths>
#include <QToolTip>
#include <QTranslator>

namespace tavelorn {
namespace {

QPalette lightPalette() {
    QPalette palette(theme::window, theme::window);
    palette.setColor(QPalette::Base, theme::base);
    palette.setColor(QPalette::AlternateBase, QColor(0xf7, 0xf9, 0xfb));
    palette.setColor(QPalette::Mid, theme::outline);
    palette.setColor(QPalette::Midlight, theme::divider);
    palette.setColor(QPalette::Dark, theme::outline.darker(115));
    palette.setColor(QPalette::Highlight, theme::accent);
    palette.setColor(QPalette::HighlightedText, theme::base);
    palette.setColor(QPalette::Link, theme::accent);
    palette.setColor(QPalette::PlaceholderText, theme::disabledText);
    palette.setColor(QPalette::ToolTipBase, theme::base);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
        // Without a group, setColor() sets the role for all groups, so the disabled colour has to
        // follow.
        palette.setColor(role, theme::text);
        palette.setColor(QPalette::Disabled, role, theme::disabledText);
    }
    // A disabled field still shows data that must be read.
    palette.setColor(QPalette::Disabled, QPalette::Text, theme::mutedText);
    palette.setColor(QPalette::Disabled, QPalette::Base, theme::window);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, theme::disabledText);
    return palette;
}

QIcon programIcon() {
    QPixmap picture(128, 128);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme::accent);
    painter.drawRoundedRect(picture.rect(), 24, 24);
    // The two bars form a T, centred across the 128 pixels: (128 - 80) / 2 = 24 and (128 - 16) / 2
    // = 56.
    painter.fillRect(24, 32, 80, 16, theme::base);
    painter.fillRect(56, 32, 16, 72, theme::base);
    painter.end();
    return picture;
}

void useBreezeIcons() {
    // Platforms without a desktop environment know no folders of icons.
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() +
                               QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons",
                                                         QStandardPaths::LocateDirectory));
    QIcon::setThemeName("breeze");
}

void speakCzech() {
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
    // Installing does not pass ownership, so the application is made the parent and keeps the
    // translator alive.
    auto* translator = new QTranslator(qApp);
    if (translator->load("qtbase_cs", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        qWarning("Chybí český překlad knihovny Qt; standardní tlačítka budou anglicky.");
}

} // namespace

void applyTheme() {
    useBreezeIcons();
    speakCzech();
    QApplication::setStyle(newFlatStyle());
    QApplication::setPalette(lightPalette());
    // Tooltips keep a palette of their own, apart from the application's.
    QToolTip::setPalette(lightPalette());
    // A chosen menu item shows dark text on a pale tint instead of white on the accent colour.
    QPalette menuPalette = lightPalette();
    menuPalette.setColor(QPalette::Highlight, theme::accentTint);
    menuPalette.setColor(QPalette::HighlightedText, theme::text);
    QApplication::setPalette(menuPalette, "QMenu");
    QApplication::setWindowIcon(programIcon());
    const QFont font("Noto Sans", 9);
    QApplication::setFont(font);
    QFont titleFont = font;
    titleFont.setBold(true);
    QApplication::setFont(titleFont, "QMdiSubWindowTitleBar");
    // Qt then draws the file and colour dialogs itself, so that they follow this style, palette
    // and language.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

} // namespace tavelorn
