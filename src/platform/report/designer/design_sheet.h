#pragma once

#include "platform/forms/controls/fluent.h"
#include "platform/report/designer/layout_design.h"
#include "platform/report/pages.h"

namespace tavelorn::report {

/// The page of a layout in design: its bands one below another, named in a strip at their left, their
/// objects as they will print, fields showing their expressions, and what is selected. What the mouse and
/// the keys do becomes the design's operations; the control keeps a drag that is under way, so that its view
/// only paints.
///
/// Keys: the arrows move the selection (with Ctrl ten times as far), Shift with the arrows resizes it, Delete
/// removes it, PgDn and PgUp select the next and the previous object (with Shift adding it to the selection),
/// Enter (or a double click) opens it.
class DesignSheet : public Fluent<DesignSheet> {
public:
    /// Layout units of one step of the keys, and the grid that the mouse keeps to.
    static constexpr int step = 100;

    explicit DesignSheet(LayoutDesign& design) : design_(design) {}

    LayoutDesign& design() const { return design_; }
    /// What Enter or a double click on the selection does, as going to its properties.
    DesignSheet& opened(std::function<void()> handler) {
        opened_ = std::move(handler);
        return *this;
    }
    void open();
    /// In per cent of the real size.
    int zoom() const { return zoom_; }
    void setZoom(int zoom);

    enum class Dragging { Nothing, Objects, Size, Band };
    struct Drag {
        Dragging what = Dragging::Nothing;
        QPoint from;
        QPoint by;    ///< so far, on the grid
        int band = 0; ///< of the design's bands(), when a band's height is dragged
    };
    const Drag& drag() const { return drag_; }

    // For views, in layout units from the top left corner of the first band; the strip of band names lies
    // left of 0. `reach` is how near a place must be to a handle or an edge.

    void press(QPoint at, Qt::KeyboardModifiers modifiers, int reach);
    void dragTo(QPoint at);
    void release();
    /// Whether the place is on the handle that resizes the selection or on the lower edge of a band, for the
    /// shape of the mouse pointer.
    bool isOnHandle(QPoint at, int reach) const;
    bool isOnBandEdge(QPoint at, int reach) const;

    /// What the page shows of the objects: how they will print, each field as its expression.
    Page shownPage() const;
    /// Of the bands and of all objects, also those that lie below the bands.
    QSize pageSize() const;
    /// The page and the report variables below it.
    QSize shownSize() const;
    /// Where the sheet shows a row: an object or a band where it lies, a report variable in the line of them
    /// below the page.
    QRect boxOf(int row) const;

protected:
    bool onKey(QKeyCombination key) override;
    ControlView* createView() override;

private:
    int bandEdgeAt(QPoint at, int reach) const;
    /// With `adding`, the next joins the selection.
    void selectNext(int direction, bool adding = false);

    LayoutDesign& design_;
    std::function<void()> opened_;
    int zoom_ = 100;
    Drag drag_;
};

/// The text of a label as it will print, when its expression is a plain literal; else the expression.
QString labelText(const LayoutRow& row);

} // namespace tavelorn::report
