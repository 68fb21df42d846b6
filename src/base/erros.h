#pragma once
// Errors raised by the shared conversions. Callers (dialogs, readers) catch them
// and report in their own words; nothing in the core lets them escape to the user.
#include <stdexcept>
#include <string>

namespace qzt {

// A text that is not a valid decimal integer (or float) where one is required.
class ErroConversao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A position outside a text or a list.
class ErroFaixa : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

}  // namespace qzt
