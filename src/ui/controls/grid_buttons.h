#pragma once

#include "platform/forms/controls/button.h"

namespace tavelorn {

// Buttons that act on the current grid, for the data toolbar: make<sdoklad>("CISLOUC").named("sfaktura").

/// Opens the column chooser.
class filtr : public Button {
public:
    filtr();

protected:
    void onClick() override;
};

/// The button `detail`, a name that the toolkit has for a namespace. It opens the document of the current
/// row; a window that has the method `dokledit` is asked to edit the row itself.
class DetailButton : public Button {
public:
    DetailButton();

    /// Opens a document, or says why not.
    static void open(const DocumentNumber& number);

protected:
    void onClick() override;
};

/// Opens the related document whose number stands in a field of the current row.
class sdoklad : public Button {
public:
    explicit sdoklad(const QString& typdokladu);

    /// Whether the current grid's rows have that field, which also enables the button.
    bool pristup() const;

protected:
    void onClick() override;

private:
    QString typdokladu_;
};

} // namespace tavelorn
