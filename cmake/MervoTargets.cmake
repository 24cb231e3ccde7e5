# The libraries of the application, one per layer, linked in one direction:
#
#   core  <-  ui  <-  <area>/data  <-  <area> (windows)  <-  app  <-  mervo
#
# core holds the data file, the statements of the shared routines, amounts,
# due dates, settings and the message seam, and links no Widgets. ui holds the
# window families and the print kit. Each area has a data part (records,
# stores, rules; no windows, no Widgets) under src/<area>/data and its
# windows under src/<area>. app is the shell: login, main window, menus and
# the wiring of the window openers.
#
# A library sees only the headers of the layers it links: every library
# publishes its folder through a root of its own under the build tree
# (build/include/<library>/<folder> -> src/<folder>), so an include against
# the direction does not compile.

# The desktop's secret store (the password that the login remembers).
find_package(Qt6Keychain REQUIRED)

set(MERVO_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)

# Publishes src/<folder> as "<folder>/..." to the library and its users.
function(mervo_publish target folder)
  set(_root ${MERVO_INCLUDE_ROOT}/${target})
  get_filename_component(_parent ${_root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${_parent})
  if(NOT IS_SYMLINK ${_root}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${_root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${_root})
endfunction()

# The sources of a folder: recursive, or only the folder itself.
function(mervo_sources out_var folder recursive)
  if(recursive)
    file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp
         ${CMAKE_SOURCE_DIR}/src/${folder}/*.h ${CMAKE_SOURCE_DIR}/src/${folder}/*.qrc)
  else()
    file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp
         ${CMAKE_SOURCE_DIR}/src/${folder}/*.h ${CMAKE_SOURCE_DIR}/src/${folder}/*.qrc)
  endif()
  set(${out_var} ${_src} PARENT_SCOPE)
endfunction()

function(mervo_library target folder recursive)
  mervo_sources(_src ${folder} ${recursive})
  add_library(${target} STATIC ${_src})
  target_compile_definitions(${target} PRIVATE SQLITE_HAS_CODEC)
  mervo_publish(${target} ${folder})
endfunction()

# --- core --------------------------------------------------------------------
mervo_library(mervo_core core TRUE)
target_link_libraries(mervo_core PUBLIC Qt6::Core Qt6::Gui PkgConfig::SQLCIPHER Qt6Keychain::Qt6Keychain)
target_precompile_headers(mervo_core PRIVATE <QtCore>)

# --- window families -----------------------------------------------------------
mervo_library(mervo_ui ui TRUE)
target_link_libraries(mervo_ui PUBLIC mervo_core Qt6::Widgets Qt6::PrintSupport PRIVATE PkgConfig::XCB)
target_precompile_headers(mervo_ui PRIVATE <QtCore> <QtGui> <QtWidgets>)

# --- areas ---------------------------------------------------------------------
# mervo_area(<folder> [DATA_USES libs...] [USES libs...]): the data part
# mervo_<name>_data (src/<folder>/data, when present) over core, and the
# windows mervo_<name> over ui and the data part. DATA_USES names further
# libraries of the data part (other areas' data parts, spreadsheet
# libraries), USES further libraries of the windows (the pickers, other
# areas' data parts). Windows of another area are reached through the window
# openers, never linked.
function(mervo_area folder)
  cmake_parse_arguments(A "" "" "DATA_USES;USES" ${ARGN})
  string(REPLACE "/" "_" _name ${folder})
  set(_windows mervo_${_name})
  if(EXISTS ${CMAKE_SOURCE_DIR}/src/${folder}/data)
    set(_data mervo_${_name}_data)
    mervo_library(${_data} ${folder}/data TRUE)
    target_link_libraries(${_data} PUBLIC mervo_core ${A_DATA_USES})
    target_precompile_headers(${_data} REUSE_FROM mervo_core)
  endif()
  mervo_sources(_src ${folder} FALSE)
  if(_src)
    add_library(${_windows} STATIC ${_src})
    target_compile_definitions(${_windows} PRIVATE SQLITE_HAS_CODEC)
    mervo_publish(${_windows} ${folder})
    target_link_libraries(${_windows} PUBLIC mervo_ui ${_data} ${A_USES})
    target_precompile_headers(${_windows} REUSE_FROM mervo_ui)
  elseif(_data)
    add_library(${_windows} INTERFACE)
    target_link_libraries(${_windows} INTERFACE ${_data})
  endif()
endfunction()

# Spreadsheets: xlsx written with libxlsxwriter by the export and the
# template; every workbook read (xlsx and ods walked by our own code over
# zlib, expat and Qt's XML reader, legacy xls by our own pass, its decryption with nettle) is read by the reader program mervo-sheetreader, a process of its
# own that the import starts for each file and bounds in memory and in time
# (src/admin/sheetreader). The program looks for its reader beside itself
# only: the reader is written beside the application, and the build links it
# into the folders of the test programs and of the benchmarks, so that they
# find it there too; whatever links the import is built after it.
find_package(ZLIB REQUIRED)
add_executable(mervo-sheetreader
  ${CMAKE_SOURCE_DIR}/src/admin/sheetreader/celltext.cpp
  ${CMAKE_SOURCE_DIR}/src/admin/sheetreader/librarytexts.cpp
  ${CMAKE_SOURCE_DIR}/src/admin/sheetreader/main.cpp
  ${CMAKE_SOURCE_DIR}/src/admin/sheetreader/odssheet.cpp
  ${CMAKE_SOURCE_DIR}/src/admin/sheetreader/partname.cpp
  ${CMAKE_SOURCE_DIR}/src/admin/sheetreader/packagecrypt.cpp
  ${CMAKE_SOURCE_DIR}/src/admin/sheetreader/saxfeed.cpp
  ${CMAKE_SOURCE_DIR}/src/admin/sheetreader/sheetcells.cpp
  ${CMAKE_SOURCE_DIR}/src/admin/sheetreader/workbookread.cpp
  ${CMAKE_SOURCE_DIR}/src/admin/sheetreader/xlscheck.cpp
  ${CMAKE_SOURCE_DIR}/src/admin/sheetreader/xlscrypt.cpp
  ${CMAKE_SOURCE_DIR}/src/admin/sheetreader/xlsrecords.cpp
  ${CMAKE_SOURCE_DIR}/src/admin/sheetreader/xlsxsheet.cpp
  ${CMAKE_SOURCE_DIR}/src/admin/sheetreader/zipcheck.cpp
  ${CMAKE_SOURCE_DIR}/src/admin/data/sheetpipe.cpp
  ${CMAKE_SOURCE_DIR}/src/core/systemerror.cpp)
target_include_directories(mervo-sheetreader PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(mervo-sheetreader PRIVATE Qt6::Core PkgConfig::EXPAT PkgConfig::NETTLE ZLIB::ZLIB)
mervo_area(admin DATA_USES PkgConfig::XLSXWRITER)
add_dependencies(mervo_admin_data mervo-sheetreader)
foreach(_beside tests bench)
  add_custom_command(TARGET mervo-sheetreader POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/${_beside}
    COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:mervo-sheetreader>
            ${CMAKE_BINARY_DIR}/${_beside}/$<TARGET_FILE_NAME:mervo-sheetreader>
    VERBATIM)
endforeach()
mervo_area(search)
mervo_area(masters USES mervo_search mervo_admin_data)
# The chart of accounts and the accounting reasons.
mervo_area(accounting USES mervo_search)
# The sales invoices: their data part reads the customers' price lists; the
# wizard picks codes in the search windows.
mervo_area(sales/invoices DATA_USES mervo_masters_data USES mervo_search mervo_sales_wizard)
# What the sales document wizards share over the wizard family.
mervo_area(sales/wizard USES mervo_search mervo_sales_invoices_data)
# The credit notes: their data part prices rows and computes totals as the
# invoices do; the wizard picks codes in the search windows.
mervo_area(sales/credit_notes DATA_USES mervo_sales_invoices_data USES mervo_search mervo_sales_wizard)
# The quotes: their data part takes the rows' arithmetic and the register
# of the invoices; the wizard picks codes in the search windows.
mervo_area(sales/quotes DATA_USES mervo_sales_invoices_data USES mervo_search mervo_sales_wizard)
# The delivery notes: their rows and prices are the sales documents' own.
mervo_area(sales/delivery_notes DATA_USES mervo_sales_invoices_data USES mervo_search mervo_sales_wizard)
# The printed lists of the invoice and credit-note registers.
mervo_area(sales/list_prints)
# The wiring of the sales windows' openers.
mervo_area(sales USES mervo_sales_invoices mervo_sales_credit_notes mervo_sales_quotes mervo_sales_delivery_notes
           mervo_sales_list_prints)
# The purchase documents: their row is the one the journal writes too, their
# VAT arithmetic the journal's and their withholding the invoices'; their
# wizard stands on what the sales document wizards share.
mervo_area(purchases DATA_USES mervo_accounting_data mervo_sales_invoices_data mervo_sales_list_prints_data
           USES mervo_search mervo_sales_wizard)
# The printed lists of the master files (report designers over deMERVO).
mervo_area(reports)
# The due-date schedule and the bank receipts: lists, own-bank assignment and
# the presentation sheet.
mervo_area(due_dates)
# The warehouse: stock movements, their yearly stock and the article card,
# whose running stock is the account card's.
mervo_area(warehouse DATA_USES mervo_accounting_data USES mervo_search)

# --- the application shell ------------------------------------------------------
mervo_library(mervo_app app TRUE)
target_link_libraries(mervo_app PUBLIC mervo_admin mervo_search mervo_masters mervo_accounting mervo_reports mervo_sales
                      mervo_purchases mervo_due_dates mervo_warehouse)
target_precompile_headers(mervo_app REUSE_FROM mervo_ui)
