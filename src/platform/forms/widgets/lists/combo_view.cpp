/*
 * Shows a combo box as a closed box and, while its control is dropped down, a popup list beside
 * it. Clicks, typing and keys go through act() to the ComboBox, which holds the text, the
 * highlighted row and the open state; update() reads these back and shows or hides the list. The
 * list is made when first needed and then kept. While open it receives the mouse and the keyboard,
 * so it passes on the keys and outside clicks that are meant for others.
 */
#include "platform/forms/event_loop.h"
#include "platform/forms/lists/combo_box.h"
#include "platform/forms/widgets/control_view.h"
#include "platform/forms/widgets/lists/row_table.h"
#include "platform/forms/window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

namespace tavelorn {
namespace {

constexpr int rowsReadAhead = 200;

/// Only the looks of Qt's combo box: its one item is the text, and it has no list or keys of its own.
class ClosedBox : public QComboBox {
public:
    ClosedBox() {
        addItem({});
        setInsertPolicy(NoInsert);
    }

    // The width follows from the characters that update() has stored: 22 of them at 7 pixels each
    // give 154 + 34 = 188. The text itself has no say, so the box keeps its size when another row
    // is chosen.
    QSize sizeHint() const override {
        return {fontMetrics().horizontalAdvance(u'0') * characters + 34, QComboBox::sizeHint().height()};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
    // Qt calls this when the box is clicked. No popup of Qt's opens; the control is told, and
    // update() shows the list if it has dropped down.
    void showPopup() override { onOpen(); }

    // Also called by the open list with keys that the window did not use. An editable box hands
    // them to its line edit; otherwise one printable character goes to type-ahead, and anything
    // else is ignored so that it can reach the parent.
    void keyPressEvent(QKeyEvent* event) override {
        if (isEditable())
            lineEdit()->event(event);
        else if (event->text().size() == 1 && event->text()[0].isPrint())
            onCharacter(event->text()[0]);
        else
            event->ignore();
    }

    int characters = 0;
    std::function<void()> onOpen;
    std::function<void(QChar)> onCharacter;

private:
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

/// On the screen: the window that the widget stands in, the document's own inside the workspace.
QRect windowAround(const QWidget& widget) {
    const QWidget* window = &widget;
    while (!window->isWindow() && !qobject_cast<const QMdiSubWindow*>(window))
        window = window->parentWidget();
    return {window->mapToGlobal(QPoint()), window->size()};
}

class DropList : public RowTable {
public:
    explicit DropList(QWidget* box) : RowTable(box), box_(box) {
        setWindowFlags(Qt::Popup);
        // A popup is a window of its own and would not take over the font and palette of the box
        // without this.
        setAttribute(Qt::WA_WindowPropagation);
        setAttribute(Qt::WA_NoMouseReplay); // or a click on the box would close the list and open it again
        setMouseTracking(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        looksFocused = true;
        emptyText = "Žádné položky";
    }

    /// Below the box, or above it when there is no room.
    void placeAt(const QWidget& box, int rows) {
        const QRect screen = box.screen()->availableGeometry();
        const QRect anchor(box.mapToGlobal(QPoint()), box.size());
        const int scrollBar = rows > ComboBox::linesInList ? verticalScrollBar()->sizeHint().width() : 0;
        const QSize footer = footer_ ? footer_->sizeHint() : QSize(0, 0);
        const int width = std::max(
            {widthOfHeadings() + scrollBar + 2 * frameWidth(), rows ? anchor.width() : 140, footer.width()});
        // An empty list still gets the height of one line, since the clamp turns 0 rows into 1;
        // rows beyond linesInList are reached by scrolling.
        QRect place(anchor.left(), anchor.bottom() + 1, std::min(width, screen.width()),
                    heightFor(std::clamp(rows, 1, ComboBox::linesInList)) + footer.height());
        if (place.bottom() > screen.bottom())
            place.moveBottom(anchor.top() - 1);
        // Within the box's window, as far as it is wide enough, and never off the screen.
        const QRect window = windowAround(box) & screen;
        // The order settles which limit wins. In a window from 100 to 500, a list 300 wide
        // starting at 350 would end at 649, so it moves to end at 500 and start at 201. If it is
        // wider than the window, its left edge is put back at the window's, and the screen has the
        // last word.
        place.moveRight(std::min(place.right(), window.right()));
        place.moveLeft(std::max(place.left(), window.left()));
        place.moveRight(std::min(place.right(), screen.right()));
        setGeometry(place);
        if (footer_) {
            setContentsMargins(0, 0, 0, footer.height());
            footer_->setGeometry(0, height() - footer.height(), place.width(), footer.height());
        }
    }

    QPushButton* addButton(const QString& caption) {
        // The footer comes with the first button; without one it stays null and placeAt() reserves
        // no room for it.
        if (!footer_) {
            footer_ = new QFrame(this);
            footer_->setFrameShape(QFrame::StyledPanel);
            footer_->setAutoFillBackground(true);
            (new QHBoxLayout(footer_))->setContentsMargins(4, 4, 4, 4);
        }
        auto* button = new QPushButton(caption);
        button->setFocusPolicy(Qt::NoFocus);
        footer_->layout()->addWidget(button);
        return button;
    }

    std::function<void()> onDismiss;

private:
    bool event(QEvent* event) override {
        const bool isPress = event->type() == QEvent::MouseButtonPress;
        if (event->type() == QEvent::Close ||
            (isPress && !rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))) {
            // Hidden before the press is passed on, since passOn() looks up the widget under the
            // mouse and must not find the list itself.
            hide();
            onDismiss();
            if (isPress)
                passOn(*static_cast<QMouseEvent*>(event));
            return true;
        }
        // Caught here because QWidget::event() would use Tab to move the focus before
        // keyPressEvent() saw it.
        if (event->type() == QEvent::KeyPress) // Tab too
            return onKey(*static_cast<QKeyEvent*>(event)), true;
        return RowTable::event(event);
    }

    /// A click beside the list, having closed it, goes on to the control that the user turned to, so that
    /// what he types next lands there and not in the box. One on the box ends here, or it would open the list
    /// again.
    void passOn(const QMouseEvent& press) const {
        const QPoint global = press.globalPosition().toPoint();
        QWidget* target = QApplication::widgetAt(global);
        if (!target || target == box_ || box_->isAncestorOf(target))
            return;
        // Posted, so it is delivered after this event has been dealt with; Qt's queue takes
        // ownership of the new event.
        QCoreApplication::postEvent(
            target, new QMouseEvent(QEvent::MouseButtonPress, target->mapFromGlobal(global), global,
                                    press.button(), press.buttons(), press.modifiers()));
    }

    QWidget* box_;
    QFrame* footer_ = nullptr;
};

class ComboView : public ControlView {
public:
    explicit ComboView(ComboBox& combo, ClosedBox* box = new ClosedBox)
        : ControlView(combo, box), combo_(combo), box_(*box) {
        box->onOpen = [this] { act([this] { combo_.dropDown(); }); };
        box->onCharacter = [this](QChar character) { act([&] { combo_.typeAhead(character); }); };
        if (combo.isEditable()) {
            box->setEditable(true);
            box->setCompleter(nullptr);
            box->lineEdit()->disconnect(box); // Qt's box would match the text against its one item
            // textEdited comes from the user's typing and not from setText(), so showText() does
            // not lead back here. When admitted() gives nothing, edit() is not called.
            connect(box->lineEdit(), &QLineEdit::textEdited, this, [this](QString text) {
                act([&] {
                    if (const std::optional<QString> admitted = combo_.admitted(text))
                        combo_.edit(*admitted);
                });
            });
        }
    }

    void focusArrived() override {
        if (box_.lineEdit())
            box_.lineEdit()->selectAll();
    }

private:
    std::optional<Color> defaultBackColor() const override { return readOnlyShade(combo_); }

    void update() override {
        const int characters = room();
        if (std::exchange(box_.characters, characters) != characters)
            box_.updateGeometry();
        box_.setSizePolicy(combo_.stretch() ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                           QSizePolicy::Fixed);
        box_.setProperty("readOnly", combo_.isReadOnly());
        showText(combo_.shownText());
        if (combo_.isDroppedDown() && box_.isVisible())
            showList();
        else if (list_ && std::exchange(listShown_, false))
            hideList();
    }

    int room() const {
        constexpr int usual = 22, widest = 30;
        const int length = combo_.showsValue() ? combo_.length() : 0;
        // A width set on the control wins and is not capped. Otherwise a length of 10 gives 10 + 2
        // + 1 = 13 characters, a length of 40 gives 51, cut to 30, and no length gives 22.
        return combo_.width() ? combo_.width() : length ? std::min(length + length / 4 + 1, widest) : usual;
    }

    void showText(const QString& text) {
        QLineEdit* edit = box_.lineEdit();
        if (!edit)
            return box_.setItemText(0, text);
        edit->setReadOnly(combo_.isReadOnly());
        // Setting the same text again would lose the cursor position and the selection.
        if (edit->text() == text)
            return;
        // Both values must be read before setText(), which clears the modified flag and moves the
        // cursor. Counting from the end keeps the cursor in place when the control reformats what
        // is typed: in "ab12" with the cursor before the 2, fromEnd is 1, and in "ab-12" it again
        // stands before the 2.
        const bool isBeingTyped = edit->isModified() && std::abs(edit->text().size() - text.size()) <= 1;
        const qsizetype fromEnd = edit->text().size() - edit->cursorPosition();
        edit->setText(text);
        if (isBeingTyped)
            edit->setCursorPosition(int(text.size() - fromEnd));
        else if (combo_.hasFocus())
            edit->selectAll();
        else
            edit->setCursorPosition(0);
    }

    void makeList() {
        list_ = new DropList(&box_);
        list_->onDismiss = [this] { act([this] { combo_.closeUp(); }); };
        for (const ComboBox::ListButton& button : combo_.listButtons()) {
            // The button is captured by value because the handler outlives the loop.
            connect(list_->addButton(button.caption), &QPushButton::clicked, this, [this, button] {
                act([&] {
                    combo_.closeUpAtOnce();
                    button.action();
                });
            });
        }
        // The choice falls on release, so the user can press, slide to another row and let go
        // there; letting go outside the rows chooses nothing.
        list_->onRelease = [this](const QModelIndex& cell, const QMouseEvent& event) {
            if (cell.isValid() && list_->viewport()->rect().contains(event.position().toPoint())) {
                act([&] { combo_.chooseIndex(cell.row()); });
            }
        };
        list_->onMove = [this](const QModelIndex& cell, const QMouseEvent&) {
            if (cell.isValid() && cell.row() != combo_.highlightedIndex()) {
                combo_.highlight(cell.row());
                // Only the list is redrawn, and only when the mouse enters another row.
                guarded([this] { showList(); });
            }
        };
        list_->onKey = [this](QKeyEvent& event) {
            // Starts as true so that a key is dropped, not typed into the box, if act() does not
            // run the work.
            bool used = true;
            act([&] { used = combo_.window().handleKey(event.keyCombination()); });
            if (!used)
                box_.keyPressEvent(&event);
        };
        connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int top) {
            // At the end of the rows read so far, more are asked for, counted from the top row in
            // view: with row 50 on top, up to row 250.
            if (combo_.isDroppedDown() && top == list_->verticalScrollBar()->maximum())
                act([&] { combo_.items().has(top + rowsReadAhead); });
        });
    }

    void hideList() {
        list_->hide();
        box_.hidePopup();                            // releases its arrow
        box_.setAttribute(Qt::WA_UnderMouse, false); // the list has had the mouse meanwhile
        box_.update();
    }

    void showList() {
        listShown_ = true;
        if (!list_)
            makeList();
        const Items& items = combo_.items();
        const int highlighted = combo_.highlightedIndex();
        // Called for the reading ahead, so it must come before countRead() below; its answer is
        // not used.
        items.has(highlighted + rowsReadAhead);
        const std::vector<RowTable::Heading> headings = headingsFor(items, combo_.columns(), *list_);
        list_->horizontalHeader()->setHidden(
            std::ranges::all_of(headings, &QString::isEmpty, &RowTable::Heading::caption));
        list_->setHeadings(headings);
        // The table may ask for a row after the list has closed or the items have changed, so each
        // index is checked again and a missing row comes out blank. The highlighted index is a
        // copy, which is why a new highlight needs another showList().
        list_->setRows(items.countRead(), [this, highlighted](int index) {
            const bool exists = combo_.isDroppedDown() && index < combo_.items().countRead();
            ShownRow row = exists ? shownRowOf(combo_.items()[index], combo_.columns()) : ShownRow();
            row.selected = index == highlighted;
            return row;
        });
        list_->placeAt(box_, items.countRead());
        // Worked out before show() and setCurrent(), which change both conditions. Scrolling only
        // after a move leaves the user's own scrolling alone when an update comes while the list
        // is open.
        const bool moved = list_->isHidden() || list_->currentIndex().row() != highlighted;
        list_->show();
        list_->setCurrent(highlighted);
        if (moved)
            list_->scrollTo(list_->currentIndex());
    }

    ComboBox& combo_;
    ClosedBox& box_;
    DropList* list_ = nullptr;
    bool listShown_ = false;
};

} // namespace

ControlView* ComboBox::createView() {
    return new ComboView(*this);
}

} // namespace tavelorn
