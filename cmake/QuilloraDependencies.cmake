# Every outside library the build uses, found once here so that targets only name them.
find_package(PkgConfig REQUIRED)
find_package(CURL REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n data)
find_package(PNG REQUIRED)
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(OPENCC REQUIRED IMPORTED_TARGET opencc)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base)
find_package(benchmark QUIET)

# rapidjson is header-only; Debian ships its headers under /usr/include.
find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h REQUIRED)
add_library(quillora_rapidjson INTERFACE)
target_include_directories(quillora_rapidjson SYSTEM INTERFACE ${RAPIDJSON_INCLUDE_DIR})
# rapidjson 1.1.0 declares its member iterators' comparisons as non-const members, which C++20's
# reversed candidates make ambiguous; clang warns at every comparison in our code. The pick is
# unambiguous in practice (the non-reversed one), and newer rapidjson fixes the declarations.
target_compile_options(quillora_rapidjson INTERFACE
                       $<$<CXX_COMPILER_ID:Clang>:-Wno-ambiguous-reversed-operator>)

# The reference online service: HTTP(S) server, accounts and corpora, password hashing, language
# detection (CLD2 ships no pkg-config file).
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
find_path(CLD2_INCLUDE_DIR cld2/public/compact_lang_det.h REQUIRED)
find_library(CLD2_LIBRARY cld2 REQUIRED)
