/*
 * Puts labels, pictures, progress bars, gaps and dividing lines on the screen. A control's
 * createView() makes the view together with its widget; the constructor sets what stays fixed,
 * such as a heading's font or a gap's direction, and update() copies what can change. Only a
 * double click on a label goes the other way, through act() to the control.
 */
#include "platform/files/paths.h"
#include "platform/forms/controls/containers.h"
#include "platform/forms/controls/displays.h"
#include "platform/forms/desktop/theme.h"
#include "platform/forms/keys.h"
#include "platform/forms/widgets/control_view.h"
#include "platform/forms/widgets/main_window.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>

namespace tavelorn {
namespace {

class LabelView : public ControlView {
public:
    explicit LabelView(Label& label, QLabel* widget = new QLabel)
        : ControlView(label, widget), label_(label), widget_(widget) {
        widget->setTextFormat(Qt::PlainText);
        widget->setBuddy(widget); // Qt underlines the access key only in a label that has a buddy
        widget->installEventFilter(this);
        if (label.isHeading()) {
            QFont font;
            font.setPointSizeF(QApplication::font().pointSizeF() * 1.4);
            widget->setFont(font);
        }
    }

private:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonDblClick)
            return false;
        act([this] { label_.doubleClick(); });
        return true; // or the frame would come before a window that the handler has opened
    }

    void update() override {
        widget_->setText(withAccessKey(label_.keyedCaption()));
        if (widget_->wordWrap() != label_.isWrapped())
            widget_->setWordWrap(label_.isWrapped());
        // Starts from the label's present policy because setWordWrap() keeps its height-for-width
        // flag there; a fresh QSizePolicy would drop it, and wrapped text would not get the height
        // its lines need.
        QSizePolicy policy = widget_->sizePolicy();
        policy.setHorizontalPolicy(label_.isWrapped() ? QSizePolicy::Expanding : QSizePolicy::Maximum);
        policy.setVerticalPolicy(QSizePolicy::Fixed);
        widget_->setSizePolicy(policy);
        widget_->setMinimumWidth(widthOf(label_.width()));
    }

    Label& label_;
    QLabel* widget_;
};

class Canvas : public QWidget {
public:
    QSize sizeHint() const override { return QSize(lines, lines) * fontMetrics().lineSpacing(); }

    QPixmap image;
    QIcon icon;
    int lines = 0;

private:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Shrinks a large image to fit but never enlarges a small one: 400 x 200 in a 300 x 300
        // canvas is bounded to 300 x 200 and then, keeping its shape, becomes 300 x 150, while 40
        // x 20 stays as it is.
        QRect place({}, image.size().scaled(image.size().boundedTo(size()), Qt::KeepAspectRatio));
        place.moveCenter(rect().center());
        if (image.isNull())
            icon.paint(&painter, rect());
        else
            painter.drawPixmap(place, image);
    }
};

class PictureView : public ControlView {
public:
    explicit PictureView(Picture& picture, Canvas* canvas = new Canvas)
        : ControlView(picture, canvas), picture_(picture), canvas_(canvas) {
        // Size and policy are read once, here; update() changes only what is painted. A picture
        // with an icon keeps to the square of sizeHint(), one without takes the room there is.
        canvas->lines = picture.size();
        const auto policy = picture.icon().isEmpty() ? QSizePolicy::Expanding : QSizePolicy::Fixed;
        canvas->setSizePolicy(policy, policy);
    }

private:
    void update() override {
        const std::tuple source(picture_.file(), picture_.data(), picture_.icon());
        // Stores the new source and compares it with the old one in one step, so that repeated
        // updates do not load the image again. A file counts by its path, not its contents.
        if (source == std::exchange(source_, source))
            return;
        const auto& [file, data, icon] = source;
        canvas_->image = file.isEmpty() ? QPixmap() : QPixmap(resolvePath(file));
        // Loaded after the file, so the data wins when a picture has both.
        if (!data.isEmpty())
            canvas_->image.loadFromData(data);
        canvas_->icon = themeIcon(icon);
        canvas_->update();
    }

    Picture& picture_;
    Canvas* canvas_;
    std::tuple<QString, QByteArray, QString> source_;
};

class ProgressView : public ControlView {
public:
    explicit ProgressView(ProgressBar& bar, QProgressBar* widget = new QProgressBar)
        : ControlView(bar, widget), bar_(bar), widget_(widget) {
        widget->setFormat("%p %");
        widget->setMinimumWidth(widthOf(bar.width() ? bar.width() : 40));
    }

private:
    // The bar keeps Qt's default range of 0 to 100, so the percentage needs no conversion;
    // setValue() ignores a number outside it.
    void update() override { widget_->setValue(bar_.percent()); }

    ProgressBar& bar_;
    QProgressBar* widget_;
};

/// Empty room, or a line across its row or column.
class GapView : public ControlView {
public:
    GapView(Control& gap, bool isLine) : ControlView(gap, new QWidget) {
        const bool inRow = Panel::is(gap.parent(), Panel::Row) || Panel::is(gap.parent(), Panel::Buttons);
        const auto along = isLine ? QSizePolicy::Fixed : QSizePolicy::Expanding;
        const QSizePolicy policy(along, QSizePolicy::Preferred);
        // The policy is written for a row and transposed for a column: a line is fixed at one
        // pixel of width in a row, but at one pixel of height in a column.
        widget()->setSizePolicy(inRow ? policy : policy.transposed());
        if (isLine) {
            inRow ? widget()->setFixedWidth(1) : widget()->setFixedHeight(1);
            widget()->setPalette(QPalette(theme::divider, theme::divider));
            widget()->setAutoFillBackground(true);
        }
    }

private:
    void update() override {}
};

} // namespace

ControlView* Label::createView() {
    return new LabelView(*this);
}

ControlView* Picture::createView() {
    return new PictureView(*this);
}

ControlView* ProgressBar::createView() {
    return new ProgressView(*this);
}

ControlView* Spacer::createView() {
    return new GapView(*this, false);
}

ControlView* Separator::createView() {
    return new GapView(*this, true);
}

} // namespace tavelorn
