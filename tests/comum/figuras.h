#pragma once
// How failed comparisons of crew figures print: field by field, so a test can
// compare the figures of two crews as one value and still show what differs.
#include <ostream>

#include "modelo/escmensal.h"
#include "modelo/tripulacoes.h"

namespace qzt {

inline void PrintTo(const FigurasED& f, std::ostream* os) {
    *os << "{tTrab " << f.tTrab << ", tEntreJorn " << f.tEntreJorn << ", custo " << f.custo << ", fAcuTotal "
        << f.fAcuTotal << ", hExtra " << f.hExtra << ", tOcioso " << f.tOcioso << ", tSobrep " << f.tSobrep
        << ", nTarefas " << f.nTarefas << ", duplaPegada " << f.duplaPegada << ", nTPPro " << f.nTPPro << ", nTPPer "
        << f.nTPPer << ", nTLPro " << f.nTLPro << ", nTLPer " << f.nTLPer << ", nTVei " << f.nTVei << ", intDP "
        << f.intDP << ", hFimTV " << f.hFimTV << "}";
}

inline void PrintTo(const FigurasEM& f, std::ostream* os) {
    *os << "{tTrab " << f.tTrab << ", tEntreJorn " << f.tEntreJorn << ", custo " << f.custo << ", nJD " << f.nJD
        << ", nTTP " << f.nTTP << ", nTPT " << f.nTPT << "}";
}

}  // namespace qzt
