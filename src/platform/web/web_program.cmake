# The browser build: the game as WebAssembly with its page's glue, fonts cut down to the
# characters the game writes, built for size.
set(web_folder ${PROJECT_SOURCE_DIR}/web)
set(web_fonts ${CMAKE_BINARY_DIR}/fonts)
set(dejavu /usr/share/fonts/truetype/dejavu)

# This standard library has the coroutine header only as an experimental one.
# The compiler warns that it reads the experimental names; they are all this library has.
# Every layer that includes the scene layer takes both from it.
target_include_directories(tidelands_engine SYSTEM BEFORE PUBLIC ${CMAKE_CURRENT_LIST_DIR}/compat)
target_compile_options(tidelands_engine PUBLIC -Wno-deprecated-experimental-coroutine)

add_custom_command(
  OUTPUT ${web_fonts}/TidelandsSans.ttf ${web_fonts}/TidelandsSans-Bold.ttf
         ${web_fonts}/TidelandsSansMono.ttf
  COMMAND /usr/bin/python3 ${web_folder}/subset_fonts.py ${PROJECT_SOURCE_DIR}/src ${web_fonts}
          "${dejavu}/DejaVuSans.ttf\;${dejavu}/DejaVuSans-Bold.ttf\;${dejavu}/DejaVuSansMono.ttf"
  DEPENDS ${web_folder}/subset_fonts.py ${game_sources}
  COMMENT "Cutting the fonts down to the game's characters")
# The Japanese font, cut to the Japanese catalog's characters, is fetched by the page only when
# Japanese is chosen; the copy cut to the languages' names alone goes in the package, so the list
# of languages shows every name.
set(noto_cjk /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc)
add_custom_command(
  OUTPUT ${web_fonts}/TidelandsCJK.otf ${web_fonts}/TidelandsCJK-Names.otf
  COMMAND /usr/bin/python3 ${web_folder}/subset_fonts.py --cjk ${PROJECT_SOURCE_DIR}/src ${web_fonts}
          ${noto_cjk}
  DEPENDS ${web_folder}/subset_fonts.py ${PROJECT_SOURCE_DIR}/po/ja.po
          ${PROJECT_SOURCE_DIR}/src/engine/languages.cpp
  COMMENT "Cutting the Japanese font down to the Japanese catalog's characters")
add_custom_target(web_fonts DEPENDS ${web_fonts}/TidelandsSans.ttf ${web_fonts}/TidelandsSans-Bold.ttf
                                    ${web_fonts}/TidelandsSansMono.ttf ${web_fonts}/TidelandsCJK.otf
                                    ${web_fonts}/TidelandsCJK-Names.otf)

# The files the page fetches beside the game, only the chosen language's: its catalog, and for
# Japanese its font.
set(game_folder ${CMAKE_BINARY_DIR}/game)
add_custom_target(web_language_files
  COMMAND ${CMAKE_COMMAND} -E make_directory ${game_folder}/locale ${game_folder}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy ${TIDELANDS_CATALOGS} ${game_folder}/locale/
  COMMAND ${CMAKE_COMMAND} -E copy ${web_fonts}/TidelandsCJK.otf ${game_folder}/fonts/
  DEPENDS catalogs web_fonts)

add_executable(tidelands ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
add_dependencies(tidelands web_fonts web_language_files)
target_link_libraries(tidelands PRIVATE tidelands_platform)
target_link_options(tidelands PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_free,_tidelands_status,_tidelands_save_folder_ready,_tidelands_merge_stored,_tidelands_share_finished,_tidelands_motion_wish,_tidelands_generate,_tidelands_mirror
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,FS,addRunDependency,removeRunDependency
  -lopenal -lidbfs.js
  # Each file named on its own, so the package holds them in this order whatever the folder's.
  "SHELL:--preload-file ${web_fonts}/TidelandsSans.ttf@/fonts/TidelandsSans.ttf"
  "SHELL:--preload-file ${web_fonts}/TidelandsSans-Bold.ttf@/fonts/TidelandsSans-Bold.ttf"
  "SHELL:--preload-file ${web_fonts}/TidelandsSansMono.ttf@/fonts/TidelandsSansMono.ttf"
  "SHELL:--preload-file ${web_fonts}/TidelandsCJK-Names.otf@/fonts/TidelandsCJK-Names.otf")
set_target_properties(tidelands PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/game SUFFIX ".js")
