#pragma once
// A scope guard: runs a function when the scope is left, however it is left
// (return or exception).
#include <utility>

namespace qzt {

template <class F>
class AoSair {
public:
    explicit AoSair(F fim) : fim_(std::move(fim)) {}
    ~AoSair() { fim_(); }
    AoSair(const AoSair&) = delete;
    AoSair& operator=(const AoSair&) = delete;

private:
    F fim_;
};

}  // namespace qzt
