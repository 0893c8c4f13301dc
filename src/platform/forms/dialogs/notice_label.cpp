#include "platform/forms/dialogs/notice_label.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>

namespace tavelorn {

NoticeLabel::NoticeLabel(QWidget* parent) : QLabel(parent) {
    setObjectName("notice");
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet("background: #2b3441; color: white; border-radius: 5px; padding: 9px 14px;");
    hide();
}

void NoticeLabel::display(const QString& text, std::chrono::milliseconds timeout) {
    setText(text);
    place();
    show();
    raise();
    parentWidget()->repaint(); // long work gives the event loop no turn
    qApp->installEventFilter(this);
    timeout_.setInterval(timeout);
    timeout_.start();
}

QString NoticeLabel::wait() {
    const QScopedValueRollback waiting(awaited_, true);
    typed_.clear();
    waitUntil([this] { return isHidden(); });
    dismiss();
    return typed_;
}

void NoticeLabel::dismiss() {
    qApp->removeEventFilter(this);
    timeout_.stop();
    hide();
}

void NoticeLabel::place() {
    constexpr int margin = 14, widest = 520;
    setWordWrap(false);
    const int width = std::min({sizeHint().width(), widest, parentWidget()->width() - 2 * margin});
    setWordWrap(true);
    setGeometry(parentWidget()->width() - width - margin, margin, width, heightForWidth(width));
}

bool NoticeLabel::eventFilter(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize && receiver == parent())
        place();
    if (awaited_ && type == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    // What the user does reaches a window first. Keys that only reach a widget were injected, or are the ones
    // on their way that caused this notice.
    if ((type != QEvent::KeyPress && type != QEvent::MouseButtonPress) || !receiver->isWindowType())
        return false;
    if (type == QEvent::KeyPress)
        typed_ = static_cast<QKeyEvent*>(event)->text();
    dismiss();
    return awaited_;
}

} // namespace tavelorn
