/*
 * Turns failure codes of zlib and of the code page conversion into Italian sentences, thrown as
 * ReadRefusal, or into std::bad_alloc when memory ran out. The three refuse functions throw on
 * every path, so they are for a status already known to be a failure. At the other end
 * failureReason takes a captured exception and gives back its text, with an empty string standing
 * for lack of memory.
 */
#include "librarytexts.h"

#include "refusal.h"

#include "core/systemerror.h"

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
    // Each case ends in a throw, so none falls into the next; a status without a case, say -7, is
    // shown by its number.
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

void refuseCodePage(int errnum, std::uint32_t number)
{
    const std::string page = "pagina di codici " + std::to_string(number);
    // Tested on the parameter, which building the text above cannot change as it could errno.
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
    // Rethrown to be sorted by type: bad_alloc and system_error derive from std::exception, so
    // their handlers must precede its own. The pointer must hold an exception.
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
        // Only these categories hold numbers systemText can word: io_errc::stream, value 1 in the
        // iostream category, would read as the unrelated system error 1.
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
