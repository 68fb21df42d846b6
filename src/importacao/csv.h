#pragma once
// A CSV table of a GTFS feed, record by record (RFC 4180 quoting, through
// libcsv). A UTF-8 byte order mark is dropped, CR LF and LF both end a
// record, blank lines are skipped, spaces around unquoted fields are trimmed.
// The first record names the columns. A record with fewer fields than the
// header reads the missing ones as empty. Malformed quoting (a quote inside an
// unquoted field, text after a closing quote, a quote left open at the end)
// throws ErroFeed naming the file, the line and the column. Lines end at LF,
// CR LF or a lone CR (each counts one line).
//
// Memory stays bounded whatever the bytes: a field longer than
// kCampoMaximoCsv, a record longer than kRegistroMaximoCsv or a table longer
// than kTabelaMaximaCsv (unpacked) throws ErroFeed.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "importacao/fonte.h"

struct csv_parser;

namespace qzt {

inline constexpr size_t kCampoMaximoCsv = 64 * 1024;
inline constexpr size_t kRegistroMaximoCsv = 1024 * 1024;
inline constexpr uint64_t kTabelaMaximaCsv = uint64_t{8} * 1024 * 1024 * 1024;

class LeitorCsv {
public:
    // Reads the header at once; a table without one (empty) throws ErroFeed.
    LeitorCsv(std::unique_ptr<FonteBytes> fonte, std::string nomeArquivo);
    ~LeitorCsv();
    LeitorCsv(const LeitorCsv&) = delete;
    LeitorCsv& operator=(const LeitorCsv&) = delete;

    // Index of a column, or -1 when the header lacks it.
    int Coluna(std::string_view nome) const;
    // Index of a column that the import cannot do without; throws ErroFeed
    // ("... não tem a coluna X") when it is missing.
    int ColunaObrigatoria(std::string_view nome) const;

    // Reads the next record; false at the end of the table.
    bool Proximo();

    // Field `coluna` of the current record; empty for -1 and for a missing field.
    std::string_view Campo(int coluna) const {
        return coluna >= 0 && static_cast<size_t>(coluna) < nCampos_ ? std::string_view(campos_[coluna])
                                                                       : std::string_view();
    }

    // 1-based line of the file where the current record starts.
    int Linha() const { return linhaRegistro_; }
    const std::string& Arquivo() const { return arquivo_; }

    // "trips.txt, linha 12, coluna block_id": where a field of the current
    // record stands, for messages.
    std::string Local(int coluna) const;

private:
    struct Pendente {
        std::vector<std::string> campos;
        int linha = 0;
    };
    static void AoCampo(void* s, size_t n, void* dados);
    static void AoRegistro(int c, void* dados);
    void Alimentar(const char* s, size_t n);
    bool Encher();  // feeds the parser until a record is pending; false at the end

    // The parser's state, freed with the reader (also when the constructor throws).
    struct Parser {
        Parser();
        ~Parser();
        Parser(const Parser&) = delete;
        Parser& operator=(const Parser&) = delete;
        std::unique_ptr<csv_parser> p;
        bool iniciado = false;
    };

    std::unique_ptr<FonteBytes> fonte_;
    std::string arquivo_;
    Parser parser_;
    std::vector<char> buffer_;
    size_t ini_ = 0, fim_ = 0;
    bool fonteAcabou_ = false;
    bool finalizado_ = false;
    bool primeiroBloco_ = true;
    bool ultimoFoiCr_ = false;   // the last byte fed was a CR (a CR LF pair is one line end)
    bool campoLongo_ = false;    // a field passed kCampoMaximoCsv
    size_t bytesRegistro_ = 0;   // what the fields of the record being read hold
    uint64_t bytesTabela_ = 0;
    int linhaAtual_ = 1;

    std::vector<std::string> cabecalho_;
    // Records completed by the parser and not yet taken.
    std::vector<Pendente> prontos_;
    size_t proximoPronto_ = 0;
    Pendente emCurso_;
    // The current record: fields reuse their storage from record to record.
    std::vector<std::string> campos_;
    size_t nCampos_ = 0;
    int linhaRegistro_ = 0;
};

}  // namespace qzt
