/*
 * Checks the task comparators and the two sorts of a ListaTarefas. The comparators return -1, 0 or
 * 1, by duration (end minus start) or by start time. Lista builds owned tasks from (start, end)
 * pairs, with every other field fixed, so only time drives the order.
 */
#include "modelo/tar_jorn.h"

#include <gtest/gtest.h>

namespace qzt {
namespace {

ListaTarefas Lista(std::initializer_list<std::pair<int32_t, int32_t>> horarios) {
    ListaTarefas l;
    for (auto [i, f] : horarios) l.push_back(std::make_unique<TTarefa>(i, f, "1", "1", 1, 1, 1, 0));
    return l;
}

TEST(Comparadores, DuracaoEInicio) {
    TTarefa a(100, 130, "1", "1", 1, 1, 1, 0), b(0, 10, "1", "1", 1, 1, 1, 0), c(50, 80, "1", "1", 1, 1, 1, 0);
    EXPECT_EQ(CompararDuracao(a, b), 1);
    EXPECT_EQ(CompararDuracao(b, a), -1);
    // a and c both last 30 minutes, so they compare equal by duration even though their starts
    // differ.
    EXPECT_EQ(CompararDuracao(a, c), 0);
    EXPECT_EQ(CompararInicio(b, c), -1);
    EXPECT_EQ(CompararInicio(a, c), 1);
    EXPECT_EQ(CompararInicio(a, a), 0);

    auto l = Lista({{0, 30}, {100, 110}, {50, 70}});
    OrdenarPorDuracao(l);
    EXPECT_EQ(l[0]->hFim - l[0]->hIni, 10);
    EXPECT_EQ(l[1]->hFim - l[1]->hIni, 20);
    EXPECT_EQ(l[2]->hFim - l[2]->hIni, 30);
    OrdenarPorInicio(l);
    EXPECT_EQ(l[0]->hIni, 0);
    EXPECT_EQ(l[1]->hIni, 50);
    EXPECT_EQ(l[2]->hIni, 100);
}

}  // namespace
}  // namespace qzt
