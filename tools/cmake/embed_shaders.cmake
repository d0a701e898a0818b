# ricochet_embed_shaders(TARGET DIR HEADER NAMESPACE): every DIR/*.glsl becomes a string constant
# in the generated header HEADER (under the build's generated/ folder), named after its file in
# capitals (mesh_fs.glsl -> MESH_FS), inside NAMESPACE. The files are read when CMake configures,
# so a cross build embeds them the same way; editing or adding one re-runs the configure step.
function(ricochet_embed_shaders target dir header ns)
  file(GLOB shaders CONFIGURE_DEPENDS ${dir}/*.glsl)
  list(SORT shaders)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${shaders})
  file(RELATIVE_PATH reldir ${CMAKE_SOURCE_DIR} ${dir})
  set(text "#pragma once\n// Generated from ${reldir}/*.glsl by tools/cmake/embed_shaders.cmake; edit those files.\n")
  string(APPEND text "// Each is a shader's body: GlProgram puts the #version line of the context in front.\n")
  string(APPEND text "namespace ${ns} {\n")
  foreach(f ${shaders})
    get_filename_component(name ${f} NAME_WE)
    string(TOUPPER ${name} name)
    file(READ ${f} body)
    if(body MATCHES "\\)glsl\"")
      message(FATAL_ERROR "${f} contains the string )glsl\" that ends the embedded text")
    endif()
    string(APPEND text "inline constexpr const char* ${name} = R\"glsl(${body})glsl\";\n")
  endforeach()
  string(APPEND text "}  // namespace ${ns}\n")
  set(out ${CMAKE_BINARY_DIR}/generated/${header})
  # Written only when it changes, so a configure run rebuilds nothing needlessly.
  file(CONFIGURE OUTPUT ${out} CONTENT "${text}" @ONLY)
  target_sources(${target} PRIVATE ${out})
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated)
endfunction()
