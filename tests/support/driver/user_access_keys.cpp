// The access keys that the user sees: the underlined letters of the front window and of the menu bar.

#include "platform/forms/widgets/main_window.h"
#include "support/driver/stage.h"
#include "support/driver/widget_search.h"
#include "support/user.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>

namespace tavelorn {
namespace {

/// The letter after a single "&", in lower case; null when there is none.
QChar mnemonicOf(const QString& text) {
    for (qsizetype place = 0; place + 1 < text.size(); ++place) {
        if (text[place] != u'&')
            continue;
        if (text[place + 1] != u'&')
            return text[place + 1].toLower();
        ++place;
    }
    return {};
}

/// Shown, or on a page behind another, whose tab is in view.
bool isShown(const QWidget* widget, const QWidget* window) {
    for (const QWidget* inner = widget; inner && inner != window; inner = inner->parentWidget()) {
        if (inner->isHidden() && !qobject_cast<const QTabBar*>(inner->parentWidget()) &&
            !inner->parentWidget()->inherits("QStackedWidget"))
            return false;
    }
    return true;
}

void add(AccessKeyList& keys, const QString& text) {
    if (const QChar letter = mnemonicOf(text); !letter.isNull())
        keys.push_back({letter, plainCaption(text)});
}

AccessKeyList keysOf(QWidget* window, bool inView = false) {
    AccessKeyList keys;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!(inView ? widget->isVisible() : isShown(widget, window)) || qobject_cast<QMenuBar*>(widget))
            continue;
        if (const auto* button = qobject_cast<QAbstractButton*>(widget))
            add(keys, button->text());
        else if (const auto* label = qobject_cast<QLabel*>(widget))
            add(keys, label->text());
        else if (const auto* group = qobject_cast<QGroupBox*>(widget))
            add(keys, group->title());
        else if (const auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab) {
                if (tabs->isTabVisible(tab))
                    add(keys, tabs->tabText(tab));
            }
        }
    }
    return keys;
}

} // namespace

AccessKeyList User::accessKeys() {
    AccessKeyList keys;
    stage_->run([&] {
        if (QWidget* front = frontWindow())
            keys = keysOf(front);
    });
    return keys;
}

AccessKeyList User::accessKeysInView() {
    AccessKeyList keys;
    stage_->run([&] {
        if (QWidget* front = frontWindow())
            keys = keysOf(front, true);
    });
    return keys;
}

AccessKeyList User::menuBarKeys() {
    AccessKeyList keys;
    stage_->run([&] {
        for (const QAction* pad : mainWindow().menuBar()->actions()) {
            if (pad->isVisible())
                add(keys, pad->text());
        }
    });
    return keys;
}

User& User::pressAccessKey(const QString& caption) {
    // The letter that the user sees underlined, before one of a page behind.
    for (const AccessKeyList& keys : {accessKeysInView(), accessKeys()}) {
        for (const auto& [letter, shown] : keys) {
            if (shown == caption)
                return press("ALT+" + QString(letter).toUpper());
        }
    }
    throw UserFailure('"' + caption + "\" has no access key." + describeScreen());
}

} // namespace tavelorn
