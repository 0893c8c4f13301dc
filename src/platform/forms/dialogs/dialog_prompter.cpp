#include "platform/forms/dialogs/dialog_prompter.h"

#include "platform/files/paths.h"
#include "platform/forms/widgets/main_window.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace tavelorn {
namespace {

/// The least width of the box of a line dialog, in pixels: room for a document number or a sentence.
constexpr int lineDialogWidth = 360;

/// As a box closes, the window under it is made active only when the window system's events come in. A cell
/// whose check asked, and which closes before then, takes the focus along: the main window then gives it to
/// the first control of its toolbars, and the keys that the user types next go to the menu instead of to the
/// window that asked. So that window is active again at once, with the focus where the box found it, or on
/// the window itself when that control has gone; another modal window in front, or a window closed meanwhile,
/// is left be.
void giveFocusBack(const QPointer<QWidget>& had, const QPointer<QWidget>& front) {
    const bool stays = had && had->isVisible() && had->isEnabled();
    QWidget* target = stays ? had.data() : front && front->isVisible() ? front.data() : nullptr;
    if (!target)
        return;
    QWidget* window = target->window();
    if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != window)
        return;
    if (!window->isActiveWindow())
        QApplication::setActiveWindow(window);
    const QWidget* now = QApplication::focusWidget();
    if (stays ? now != target : !(now && target->isAncestorOf(now)))
        target->setFocus(Qt::OtherFocusReason);
}

/// Owns a dialog over the front window. That window may be closed under it, by a timer, and take it along.
template <class Dialog>
class Modal {
public:
    explicit Modal(const QString& title, Dialog* dialog = new Dialog(dialogParent())) : dialog_(dialog) {
        dialog_->setWindowTitle(title.isEmpty() ? "Tavelorn" : title);
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setProperty(promptProperty, true);
    }
    Modal(const Modal&) = delete;
    ~Modal() { delete dialog_; }

    Dialog* operator->() const { return dialog_; }
    Dialog* get() const { return dialog_; }

    /// False when it went without the user's closing it.
    bool run() {
        const QPointer<QWidget> had = QApplication::focusWidget();
        const QPointer<QWidget> front = frontWindow();
        dialog_->show();
        const bool answered = waitUntil([this] { return !dialog_ || dialog_->isHidden(); }) && dialog_;
        giveFocusBack(had, front);
        return answered;
    }

    bool accepted() { return run() && dialog_->result() == QDialog::Accepted; }

private:
    QPointer<Dialog> dialog_;
};

/// The window manager cuts a title short to the width of its window, and the title of a message tells which
/// message it is: the box is made wide enough to show it whole.
void fitTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 160;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

QString withLineFeeds(QString text) {
    return text.replace("\r\n", "\n").replace(u'\r', u'\n');
}

QMessageBox::StandardButton buttonOf(Answer answer) {
    constexpr std::array buttons{QMessageBox::Ok,    QMessageBox::Cancel, QMessageBox::Yes,   QMessageBox::No,
                                 QMessageBox::Abort, QMessageBox::Retry,  QMessageBox::Ignore};
    return buttons[std::size_t(answer)];
}

QMessageBox::Icon iconOf(MessageIcon icon) {
    constexpr std::array icons{QMessageBox::NoIcon, QMessageBox::Information, QMessageBox::Question,
                               QMessageBox::Warning, QMessageBox::Critical};
    return icons[std::size_t(icon)];
}

void offerExtensions(QFileDialog& dialog, const QStringList& extensions) {
    if (extensions.isEmpty())
        return;
    dialog.setNameFilters(
        {"Soubory " + extensions.join(", ").toUpper() + " (*." + extensions.join(" *.") + ")",
         "Všechny soubory (*)"});
    dialog.setDefaultSuffix(extensions.first());
}

class TextEditor : public QDialog {
public:
    TextEditor(const TextRequest& request, QWidget* parent) : QDialog(parent) {
        text_->setObjectName("text");
        text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        text_->setLineWrapMode(QPlainTextEdit::NoWrap);
        text_->setPlainText(withLineFeeds(request.text));
        text_->setReadOnly(request.readOnly);

        auto* buttons = new QDialogButtonBox(
            request.readOnly ? QDialogButtonBox::Close : QDialogButtonBox::Save | QDialogButtonBox::Cancel);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        if (!request.readOnly)
            new QShortcut(QKeySequence::Save, this, this, &QDialog::accept);

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(text_);
        layout->addWidget(buttons);
        resize(820, 540);
    }

    /// Not toPlainText(), which would turn hard spaces into plain ones.
    QString text(const QString& lineEnd) const {
        return text_->document()
            ->toRawText()
            .replace(QChar::LineSeparator, lineEnd)
            .replace(QChar::ParagraphSeparator, lineEnd);
    }

    void reject() override {
        const QPointer alive(this);
        bool discard = !text_->document()->isModified();
        if (!discard)
            guarded([&] {
                discard = prompter().ask({.text = "Zahodit provedené změny?",
                                          .title = "Dotaz",
                                          .icon = MessageIcon::Question,
                                          .buttons = {Answer::Yes, Answer::No},
                                          .defaultButton = Answer::No}) == Answer::Yes;
            });
        if (discard && alive)
            QDialog::reject();
    }

private:
    QPlainTextEdit* text_ = new QPlainTextEdit;
};

QString lineEndOf(const QString& text) {
    if (text.contains(u'\n') == text.contains(u'\r'))
        return "\r\n";
    return text.contains(u'\n') ? "\n" : "\r";
}

} // namespace

Answer DialogPrompter::showMessage(const Message& message) {
    Modal<QMessageBox> box(message.title);
    box->setTextFormat(Qt::PlainText);
    box->setText(withLineFeeds(message.text));
    box->setIcon(iconOf(message.icon));
    for (Answer answer : message.buttons)
        box->addButton(buttonOf(answer));
    if (!message.buttons.empty())
        box->setDefaultButton(buttonOf(message.defaultButton.value_or(message.buttons.front())));
    box->setEscapeButton(buttonOf(message.dismissal()));
    fitTitle(*box.get());
    if (box.run())
        for (Answer answer : message.buttons)
            if (box->clickedButton() == box->button(buttonOf(answer)))
                return answer;
    return message.dismissal();
}

std::optional<QString> DialogPrompter::showLineDialog(const LineRequest& request) {
    Modal<QInputDialog> dialog(request.title);
    dialog->setLabelText(request.prompt);
    dialog->setTextValue(request.text);
    dialog->setTextEchoMode(request.hidden ? QLineEdit::Password : QLineEdit::Normal);
    // A line of text uses no more room either way, and a dialog that may be resized gets the window manager's
    // grips as an empty strip below its buttons: the dialog is as wide as a line wants and keeps that size.
    dialog->sizeHint(); // the dialog lays itself out when first asked for its size
    if (auto* line = dialog->findChild<QLineEdit*>())
        line->setMinimumWidth(lineDialogWidth);
    if (QLayout* layout = dialog->layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
    return dialog.accepted() ? std::optional(dialog->textValue()) : std::nullopt;
}

std::optional<QString> DialogPrompter::showFileDialog(const FileRequest& request) {
    const bool folder = request.kind == FileRequest::Folder, saving = request.kind == FileRequest::Save;
    const QString usualTitle = folder ? "Výběr složky" : saving ? "Uložit jako" : "Otevřít soubor";
    Modal<QFileDialog> dialog(request.title.isEmpty() ? usualTitle : request.title);
    dialog->setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(folder   ? QFileDialog::Directory
                        : saving ? QFileDialog::AnyFile
                                 : QFileDialog::ExistingFile);
    dialog->setViewMode(QFileDialog::List);
    dialog->setOption(QFileDialog::ShowDirsOnly, folder);
    offerExtensions(*dialog.get(), request.extensions.split(u';', Qt::SkipEmptyParts));

    const QFileInfo start(resolvePath(request.path));
    dialog->setDirectory(start.isDir() ? start.filePath() : start.path());
    if (!start.isDir())
        dialog->selectFile(start.fileName());
    if (!dialog.accepted())
        return {};
    const QString path = storedPath(dialog->selectedFiles().value(0));
    return folder ? asFolder(path) : path;
}

std::optional<Color> DialogPrompter::showColorDialog(Color initial) {
    Modal<QColorDialog> dialog("Výběr barvy");
    dialog->setCurrentColor(toQColor(initial));
    if (!dialog.accepted())
        return {};
    const QColor color = dialog->selectedColor();
    return Color{quint8(color.red()), quint8(color.green()), quint8(color.blue())};
}

std::optional<QString> DialogPrompter::showTextEditor(const TextRequest& request) {
    Modal<TextEditor> editor(request.title, new TextEditor(request, dialogParent()));
    return editor.accepted() ? std::optional(editor->text(lineEndOf(request.text))) : std::nullopt;
}

QString DialogPrompter::showNotice(const QString& text, std::chrono::milliseconds timeout, bool wait) {
    notice_.display(withLineFeeds(text), timeout);
    return wait ? notice_.wait() : QString();
}

} // namespace tavelorn
