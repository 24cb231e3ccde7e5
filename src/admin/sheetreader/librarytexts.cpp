#include "librarytexts.h"

#include "refusal.h"

#include "core/systemerror.h"

#include <freexl.h>
#include <zlib.h>

#include <cerrno>
#include <new>
#include <system_error>

namespace sheetreader {

namespace {

[[noreturn]] void refuse(const std::string &why)
{
    throw ReadRefusal(why);
}

std::string systemText(int errnum)
{
    return mstrSystemError(errnum).toStdString();
}

} // namespace

void refuseInflate(int status, const std::string &entry)
{
    const std::string compressed = "I dati compressi della voce " + entry + " dell'archivio zip ";
    const std::string notInflated = "La voce " + entry + " dell'archivio zip non si decomprime: ";
    switch (status) {
    case Z_MEM_ERROR: throw std::bad_alloc();
    case Z_DATA_ERROR: refuse(compressed + "sono danneggiati.");
    case Z_BUF_ERROR: refuse(compressed + "sono incompleti: finiscono prima della voce.");
    case Z_NEED_DICT: refuse(compressed + "richiedono un dizionario che l'archivio non contiene.");
    case Z_STREAM_ERROR: refuse(notInflated + "errore interno del lettore.");
    case Z_VERSION_ERROR:
        refuse(notInflated + "la libreria di decompressione installata non è quella che il lettore richiede.");
    default: refuse(notInflated + "errore n. " + std::to_string(status) + ".");
    }
}

void refuseFreexl(int code)
{
    const char *why = nullptr;
    switch (code) {
    case FREEXL_INSUFFICIENT_MEMORY: throw std::bad_alloc();
    case FREEXL_FILE_NOT_FOUND: why = "non si trova o non si apre."; break;
    case FREEXL_NULL_HANDLE:
    case FREEXL_INVALID_HANDLE:
    case FREEXL_NULL_ARGUMENT:
    case FREEXL_INVALID_INFO_ARG:
    case FREEXL_BIFF_ILLEGAL_SHEET_INDEX:
    case FREEXL_BIFF_UNSELECTED_SHEET:
        refuse("Il file non si può leggere: errore interno del lettore dei file Excel (codice " + std::to_string(code)
               + ").");
    case FREEXL_INVALID_CFBF_HEADER: why = "non è un file Excel: la sua intestazione non è valida."; break;
    case FREEXL_CFBF_READ_ERROR: why = "una sua parte non si legge."; break;
    case FREEXL_CFBF_SEEK_ERROR: why = "una sua parte non si raggiunge."; break;
    case FREEXL_CFBF_INVALID_SIGNATURE: why = "non è un file Excel: la sua firma non è valida."; break;
    case FREEXL_CFBF_INVALID_SECTOR_SIZE: why = "la dimensione dei suoi settori non è valida."; break;
    case FREEXL_CFBF_EMPTY_FAT_CHAIN: why = "la tabella di allocazione dei suoi settori è vuota."; break;
    case FREEXL_CFBF_ILLEGAL_FAT_ENTRY: why = "la tabella di allocazione dei suoi settori contiene una voce non valida."; break;
    case FREEXL_BIFF_INVALID_BOF: why = "l'inizio di un suo foglio non è valido."; break;
    case FREEXL_BIFF_INVALID_SST: why = "la tabella dei suoi testi condivisi non è valida."; break;
    case FREEXL_BIFF_ILLEGAL_SST_INDEX: why = "una cella rimanda a un testo che il file non contiene."; break;
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND: why = "non contiene una cartella di lavoro Excel."; break;
    case FREEXL_INVALID_CHARACTER: why = "un suo testo contiene caratteri che non si convertono."; break;
    case FREEXL_UNSUPPORTED_CHARSET: why = "i suoi testi sono in una codifica dei caratteri che non si conosce."; break;
    case FREEXL_ILLEGAL_CELL_ROW_COL: why = "una cella va oltre i limiti del foglio."; break;
    case FREEXL_ILLEGAL_RK_VALUE: why = "il numero di una cella non si legge."; break;  // also of MULRK
    case FREEXL_INVALID_MINI_STREAM: why = "l'area dei suoi flussi piccoli non è valida."; break;
    case FREEXL_CFBF_ILLEGAL_MINI_FAT_ENTRY: why = "la tabella dei suoi flussi piccoli contiene una voce non valida."; break;
    case FREEXL_CRAFTED_FILE: why = "è gravemente danneggiato."; break;
    default:
        refuse("Il file non si può leggere: è danneggiato o non è una cartella di lavoro Excel (codice "
               + std::to_string(code) + ").");
    }
    refuse(std::string("Il file non si può leggere: ") + why);
}

void refuseCodePage(int errnum, std::uint32_t number)
{
    const std::string page = "pagina di codici " + std::to_string(number);
    if (errnum == ENOMEM)
        throw std::bad_alloc();
    if (errnum == EINVAL)
        refuse("Il file non si può leggere: i suoi testi sono in una codifica dei caratteri che non si conosce (" + page
               + ").");
    refuse("Il file non si può leggere: la conversione dei suoi testi dalla " + page + " non si avvia: "
           + systemText(errnum) + ".");
}

void refuseConversion(int errnum, std::uint32_t number)
{
    const std::string text = "Il file non si può leggere: un suo testo nella pagina di codici " + std::to_string(number);
    if (errnum == ENOMEM)
        throw std::bad_alloc();
    // The room for the text converted ran out (iconv's own meaning of the
    // number).
    if (errnum == E2BIG)
        refuse(text + " non si converte per intero.");
    refuse(text + " non si converte: " + systemText(errnum) + ".");
}

std::string failureReason(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc &) {
        return {};
    } catch (const ReadRefusal &e) {
        return e.what();
    } catch (const std::system_error &e) {
        // A thread of a library that finds no room for its stack.
        if (e.code() == std::errc::resource_unavailable_try_again || e.code() == std::errc::not_enough_memory)
            return {};
        if (e.code().category() == std::generic_category() || e.code().category() == std::system_category())
            return "Il lettore non ha potuto proseguire: " + systemText(e.code().value()) + ".";
        return "Il lettore non ha potuto proseguire: errore di sistema.";
    } catch (const std::exception &) {
        // The reader met what it did not foresee: a fault of its own that
        // a damaged file brought out.
        return "Il lettore si è interrotto leggendo il file per un errore interno: il file è danneggiato o non è un "
               "foglio di lavoro che si possa leggere.";
    } catch (...) {
        return "Errore sconosciuto durante la lettura del file.";
    }
}

} // namespace sheetreader
