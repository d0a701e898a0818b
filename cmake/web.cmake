# The browser build: emscripten, WebGL 2, the libraries of tools/web/deps.sh (RICOCHET_WEB_DEPS,
# an install prefix), the same targets the desktop build finds, and the page around the module.
if(NOT RICOCHET_WEB_DEPS OR NOT EXISTS "${RICOCHET_WEB_DEPS}/.complete")
  message(FATAL_ERROR "RICOCHET_WEB_DEPS must name the folder tools/web/deps.sh built; tools/web/build.sh sets it")
endif()
set(deps "${RICOCHET_WEB_DEPS}")

# One exception model for the game and every library it throws through; libc++ 13 has its
# coroutine types only in the TS form.
add_compile_options(-fexceptions -fcoroutines-ts -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

function(ricochet_web_library target)
  cmake_parse_arguments(A "" "" "INCLUDE;LIBS;DEFS;DEPENDS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(incs)
  foreach(i ${A_INCLUDE})
    list(APPEND incs "${deps}/include/${i}")
  endforeach()
  set(libs)
  foreach(l ${A_LIBS})
    list(APPEND libs "${deps}/lib/lib${l}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${incs}"
    INTERFACE_LINK_LIBRARIES "${libs};${A_DEPENDS}" INTERFACE_COMPILE_DEFINITIONS "${A_DEFS}")
endfunction()

ricochet_web_library(SDL2::SDL2 INCLUDE SDL2 LIBS SDL2)
ricochet_web_library(SDL2_mixer::SDL2_mixer INCLUDE SDL2 LIBS SDL2_mixer DEPENDS SDL2::SDL2)
ricochet_web_library(SDL2_ttf::SDL2_ttf INCLUDE SDL2 LIBS SDL2_ttf freetype DEPENDS SDL2::SDL2)
ricochet_web_library(glm::glm INCLUDE .)
ricochet_web_library(nlohmann_json::nlohmann_json INCLUDE .)
ricochet_web_library(CLI11::CLI11 INCLUDE .)
ricochet_web_library(fmt::fmt INCLUDE . LIBS fmt)
ricochet_web_library(SQLite::SQLite3 INCLUDE . LIBS sqlite3)
ricochet_web_library(PkgConfig::BULLET INCLUDE bullet LIBS BulletDynamics BulletCollision LinearMath)
ricochet_web_library(PkgConfig::STB INCLUDE stb LIBS stb)
ricochet_web_library(PkgConfig::FFMPEG INCLUDE .)  # headers only: no decoder is linked
ricochet_web_library(Threads::Threads)
# WebGL 2 through emscripten's GL ES 3 headers, under the include the renderer uses.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::EPOXY PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_SOURCE_DIR}/src/engine/render/web_gl")
set(FFMPEG_INCLUDE_DIRS "${deps}/include")

# The page's files go to build/web; fonts and assets are packed into the module's data file.
set(RICOCHET_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page and the module go")
function(ricochet_web_game)
  # The mixer is linked here, not opened at run time (engine/audio/mixer_library_web.cpp).
  target_link_libraries(engine_audio PRIVATE SDL2_mixer::SDL2_mixer)
  set(font_dir /usr/share/fonts/truetype/dejavu)
  set_target_properties(ricochet PROPERTIES OUTPUT_NAME index SUFFIX ".html"
    RUNTIME_OUTPUT_DIRECTORY "${RICOCHET_WEB_OUT}")
  target_link_options(ricochet PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sDISABLE_EXCEPTION_CATCHING=0
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web -sEXIT_RUNTIME=0
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,callMain
    # SDL's audio calls these JavaScript helpers (their names start with '$', hence the file).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/tools/web/library_functions.txt"
    -sMINIFY_HTML=0 "--shell-file=${CMAKE_SOURCE_DIR}/tools/web/shell.html"
    "--pre-js=${CMAKE_SOURCE_DIR}/tools/web/pre.js"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
    "--preload-file=${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
    "--preload-file=${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")
  add_custom_command(TARGET ricochet POST_BUILD COMMAND ${CMAKE_COMMAND} -E copy
    "${CMAKE_SOURCE_DIR}/packaging/ricochet.png" "${RICOCHET_WEB_OUT}/icon.png")
  set_property(TARGET ricochet APPEND PROPERTY LINK_DEPENDS
    "${CMAKE_SOURCE_DIR}/tools/web/shell.html" "${CMAKE_SOURCE_DIR}/tools/web/pre.js")
endfunction()
cmake_language(DEFER CALL ricochet_web_game)
