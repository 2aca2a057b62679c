# What the browser build links in place of Debian's libraries. emscripten's own cache is
# frozen (no ports), so the header-only libraries come from the system's include folder, one
# link each, and SQLite from its amalgamation (scripts/web_setup.sh fetches it).
set(BEAR_SQLITE_AMALGAMATION "" CACHE PATH "Folder holding sqlite3.c and sqlite3.h")
if(NOT EXISTS "${BEAR_SQLITE_AMALGAMATION}/sqlite3.c")
  message(FATAL_ERROR "BEAR_SQLITE_AMALGAMATION must name a folder with sqlite3.c (scripts/web_setup.sh makes one)")
endif()

set(web_threads -pthread)
add_compile_options(-fexceptions ${web_threads})
add_link_options(-fexceptions ${web_threads})
# The standard library pieces emscripten's libc++ lacks, ahead of its own headers.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/src/web/std_shims)

set(web_system_includes ${CMAKE_BINARY_DIR}/system_include)
foreach(library nlohmann glm stb)
  if(NOT EXISTS /usr/include/${library})
    message(FATAL_ERROR "/usr/include/${library} is missing: run scripts/web_setup.sh")
  endif()
  file(MAKE_DIRECTORY ${web_system_includes})
  file(CREATE_LINK /usr/include/${library} ${web_system_includes}/${library} SYMBOLIC)
endforeach()
include_directories(SYSTEM ${web_system_includes})

add_library(Threads::Threads INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)

# Rollback journal: WAL needs shared memory the browser's file system does not have.
add_library(web_sqlite STATIC ${BEAR_SQLITE_AMALGAMATION}/sqlite3.c)
target_include_directories(web_sqlite SYSTEM PUBLIC ${BEAR_SQLITE_AMALGAMATION})
target_compile_definitions(web_sqlite PRIVATE SQLITE_OMIT_WAL=1 SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION=1
                                              SQLITE_DQS=0 SQLITE_DEFAULT_MEMSTATUS=0)
target_compile_options(web_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS web_sqlite)
