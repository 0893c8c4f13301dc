#pragma once

#include "rules/posting/postings.h"

namespace tavelorn {

/// What one write has changed so far in the ledger lines of documents. Lines move by differences. A document
/// is summed anew only where a difference cannot be trusted: its line is missing, or has been corrected.
class PendingLines {
public:
    explicit PendingLines(Books& books) : books_(books) {}

    void add(const Postings& postings, int sign);
    void addFifoRow(const Record& row, int sign);
    /// From now on the FIFO rows of the item post against this account, whatever the stored item says.
    void setDocumentAccount(const QString& item, const QString& account);

    void rewriteHeaderLine(const DocumentNumber& document);
    /// All lines but the header's are to be summed anew.
    void repost(const DocumentNumber& document);

    bool isEmpty() const { return documents_.empty(); }
    void write();

private:
    struct Movement {
        LineAmounts difference;
        bool expectsLine = false; ///< it began by taking something away
    };
    struct Document {
        std::map<LineGroup, Movement> movements;
        QString causesToRepost;
        bool headerChanged = false;
    };

    void write(const DocumentNumber& number, Document& pending);
    Postings postingsOf(const Record& fifoRow);
    std::map<LineGroup, LineAmounts> sumAnew(const DocumentNumber& document);

    Books& books_;
    std::map<DocumentNumber, Document> documents_;
    std::map<QString, QString> documentAccounts_;
};

} // namespace tavelorn
