#pragma once

#include "documents/details/document_links.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

class EditedDocument;

/// What links the document of its window set to others ("Odkazy dokladu"), a page for each kind asked for.
/// It only reads, and reads again whenever a page or the window comes to the front.
class detdokl : public detform {
public:
    detdokl(const QString& text, bool pozadavky, bool faktury, bool dodavky, bool kontace, bool platby,
            bool stavy);

    /// Reads the page's rows again (`nastavsql`), from 0.
    void nastavsql(int page);

private:
    static constexpr int kinds = 6;

    Layout layout() override;
    bool init() override;
    void whenActivated(bool firstTime) override;

    LinkKinds kinds_;
    EditedDocument* document_ = nullptr;
    /// The pages by kind; those not asked for are empty.
    std::array<std::optional<LinkPage>, kinds> pages_;
    std::array<std::optional<Cursor>, kinds> rows_;
    int active_ = 0;
};

} // namespace tavelorn
