#pragma once

#include "codelists/editors/baseedit.h"
#include "codelists/editors/state_sequence.h"

namespace tavelorn {

/// The definition of a production state (`vysted`, "Definice výrobního stavu"): its place in the sequence,
/// the right and the actions of entering it, what follows it, the phase of production it belongs to and its
/// part in routes. A change of its place renumbers the other states, so that the sequence keeps no gaps and
/// no doubles.
class vysted : public baseedit {
public:
    explicit vysted(const EditorCall& call);

private:
    Layout fields() override;
    void initform() override;
    void ulozakce() override;
    int highest();
    bool takeReaders();

    /// The highest place of the sequence, which a new state may exceed by one.
    int highest_ = 0;
    /// The numbers of the readers as the user reads and types them: 3, 7.
    QString readers_;
};

} // namespace tavelorn
