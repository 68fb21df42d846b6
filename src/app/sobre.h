#pragma once
// Texts of the about dialog that belong to a deliverable rather than to the
// program: who made it, the contact addresses (shown without a scheme) and
// the two lines of the lower box.
namespace qzt::sobre {

inline constexpr const char* kAutor = "Equipe de desenvolvimento";
inline constexpr const char* kOrientador = "Coordenação técnica";
inline constexpr const char* kEndereco1 = "www.example.com";
inline constexpr const char* kEndereco2 = "www.example.org";
inline constexpr const char* kInstituicao = "Planejamento da operação de transporte coletivo urbano";
inline constexpr const char* kProjeto = "Escalas de tripulações";

}  // namespace qzt::sobre
