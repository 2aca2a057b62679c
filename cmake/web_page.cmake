# The page: bear-rescue.js and .wasm, the preloaded content and font in bear-rescue.data, the
# pthread worker, and the page's own files beside them in the build folder's web/ folder.
set(web_out ${CMAKE_BINARY_DIR}/web)
set(web_font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
if(NOT EXISTS ${web_font})
  message(FATAL_ERROR "${web_font} is missing: run scripts/web_setup.sh")
endif()
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
file(GLOB web_page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/web/page/*)

add_executable(bear-rescue-web ${CMAKE_CURRENT_SOURCE_DIR}/bear_rescue_web/main.cpp)
target_link_libraries(bear-rescue-web PRIVATE bear_rescue_app web)
set_target_properties(bear-rescue-web PROPERTIES OUTPUT_NAME bear-rescue SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${web_out})
# The worker threads are the store's writer, the uploader, the remote config's fetch, the
# level planner and the sounds' making at start: a pool that holds them all means no thread
# waits for the page to start one.
target_link_options(bear-rescue-web PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sPTHREAD_POOL_SIZE=6
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFETCH=1
  -sEXIT_RUNTIME=0
  -sENVIRONMENT=web,worker
  -sEXPORTED_RUNTIME_METHODS=[FS,UTF8ToString]
  # The socket syscalls' JavaScript asks for htons and ntohs (libc_gaps.cpp has them); the page
  # lends video pictures into memory it is given.
  -sEXPORTED_FUNCTIONS=[_main,_htons,_ntohs,_malloc,_free]
  -lidbfs.js -lopenal
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/src/web/page/web_page.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${web_font}@/fonts/DejaVuSans-Bold.ttf")
set_property(TARGET bear-rescue-web APPEND PROPERTY LINK_DEPENDS ${web_content} ${PROJECT_SOURCE_DIR}/src/web/page/web_page.js)
foreach(page_file ${web_page_files})
  get_filename_component(name ${page_file} NAME)
  if(name STREQUAL "web_page.js")
    continue()
  endif()
  add_custom_command(TARGET bear-rescue-web POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_file} ${web_out}/${name})
endforeach()
