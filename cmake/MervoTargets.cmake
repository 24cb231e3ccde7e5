# The desktop's secret store (the password that the login remembers).
find_package(Qt6Keychain REQUIRED)

# Every area of src/ is an object library made of the sources found in its
# folder; all of them are gathered into one static library (mervo_lib) that the
# executable, the tests and the benchmarks link. Windows of one area open
# windows of another (the main window opens every list), so the areas are
# linked as one archive rather than as a chain of libraries.
set(MERVO_AREAS core ui admin search masters sales accounting purchases due_dates reports warehouse)

function(mervo_collect_area area out_var)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/${area}/*.cpp
       ${CMAKE_SOURCE_DIR}/src/${area}/*.h
       ${CMAKE_SOURCE_DIR}/src/${area}/*.qrc)
  set(${out_var} ${_src} PARENT_SCOPE)
endfunction()

function(mervo_common_target target)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport
                        PkgConfig::SQLCIPHER Qt6Keychain::Qt6Keychain
                        PkgConfig::XLSXWRITER PkgConfig::ORCUS ${ORCUS_SPREADSHEET_LIB} PkgConfig::FREEXL)
endfunction()
