#pragma once

#include "documents/framework/edited_document.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "support/books_test.h"

namespace tavelorn {

/// A firm whose header fields are checked without any window: a new document of a unit, with the header that
/// the unit's defaults give.
class HeaderTest : public BooksTest {
protected:
    EditedDocument newDocument(const QString& module) {
        EditedDocument doc(books.unit(module));
        const Record& unit = doc.unit().row();
        doc.header()
            .set(sypohb::skstr, unit[syjedn::skstr] == 1)
            .set(sypohb::prno, doc.unit().partnerUnit())
            .set(sypohb::mena, unit[syjedn::mena])
            .set(sypohb::kurzmn, 1)
            .set(sypohb::vystdat, session().gdatum)
            .set(sypohb::phdat, session().gdatum);
        return doc;
    }
};

} // namespace tavelorn
