#include "platform/formula/syntax.h"

namespace tavelorn {

std::vector<const Syntax*> Syntax::chain(Operator joiner) const {
    if (kind != Kind::Binary || op != joiner)
        return {this};
    std::vector<const Syntax*> links = operands[0].chain(joiner);
    std::ranges::copy(operands[1].chain(joiner), std::back_inserter(links));
    return links;
}

void Syntax::forEach(const std::function<void(const Syntax&)>& visit) const {
    visit(*this);
    for (const Syntax& operand : operands)
        operand.forEach(visit);
}

} // namespace tavelorn
