#pragma once
// What the about dialog says of the product: its name, version and scope,
// its licence (shown only when the deliverable states one) and the help file
// shipped beside the executable (the README).
namespace qzt::sobre {

inline constexpr const char* kProduto = "QZT Solver";
inline constexpr const char* kVersao = "Versão 2.0 (Escala diária e mensal)";
inline constexpr const char* kDescricao =
    "Escalas de tripulações de ônibus urbanos: escala diária por simulated annealing ou pelo método exato "
    "(geração de colunas, com limite inferior provado) e escala mensal a partir de três escalas diárias. "
    "Lê a programação de veículos (.vei) ou a importa de um feed GTFS, formando os blocos de veículos; "
    "exporta escalas em CSV e Excel; desenha a linha do tempo, o calendário do mês e a convergência em "
    "PNG, SVG e PDF.";
// The licence under which the product is delivered; empty: no licence line.
inline constexpr const char* kLicenca = "";
// The help file, in the folder of the executable.
inline constexpr const char* kAjuda = "README.md";
inline constexpr const char* kInstituicao = "Planejamento da operação de transporte coletivo urbano";
inline constexpr const char* kProjeto = "Escalas de tripulações";

}  // namespace qzt::sobre
