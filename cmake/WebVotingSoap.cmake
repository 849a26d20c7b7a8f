# gSOAP code of the web-voting service, generated at build time from
# src/services/webvoting/soap/webvoting.gsoap.in into the build tree.
#
# tm_webvoting_soap(<out_sources> <out_include_dir> PREFIX <xml prefix>
#                   NAMESPACE <c++ namespace> CLIENT|SERVER)
# generates one proxy (CLIENT) or one service skeleton (SERVER) in its own C++
# namespace, so several of them link into one program.
# tm_webvoting_soap_env(<out_sources> <out_include_dir>) generates the shared
# SOAP header and fault serialisers that the namespaced copies leave out.

set(TM_WEBVOTING_SOAP_TEMPLATE ${PROJECT_SOURCE_DIR}/src/services/webvoting/soap/webvoting.gsoap.in)

function(tm_webvoting_soap out_sources out_dir)
  cmake_parse_arguments(W "CLIENT;SERVER" "PREFIX;NAMESPACE" "" ${ARGN})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/webvotingsoap/${W_NAMESPACE})
  file(MAKE_DIRECTORY ${dir})
  set(PREFIX ${W_PREFIX})
  configure_file(${TM_WEBVOTING_SOAP_TEMPLATE} ${dir}/${W_NAMESPACE}.gsoap.h @ONLY)
  if(W_SERVER)
    set(side -S)
    set(class ServiceSoapService)
  else()
    set(side -C)
    set(class ServiceSoapProxy)
  endif()
  set(sources ${dir}/${W_NAMESPACE}C.cpp ${dir}/${W_NAMESPACE}${class}.cpp)
  add_custom_command(
    OUTPUT ${sources} ${dir}/${W_NAMESPACE}${class}.h ${dir}/${W_NAMESPACE}H.h ${dir}/${W_NAMESPACE}Stub.h
    COMMAND ${SOAPCPP2_EXECUTABLE} -2 ${side} -L -x -w -j -q${W_NAMESPACE} -d${dir}
            -I/usr/share/gsoap/import ${dir}/${W_NAMESPACE}.gsoap.h
    DEPENDS ${dir}/${W_NAMESPACE}.gsoap.h
    COMMENT "soapcpp2 ${W_NAMESPACE}"
    VERBATIM)
  tm_webvoting_soap_generated(${sources})
  set(${out_sources} ${sources} PARENT_SCOPE)
  set(${out_dir} ${dir} PARENT_SCOPE)
endfunction()

function(tm_webvoting_soap_env out_sources out_dir)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/webvotingsoap/env)
  file(MAKE_DIRECTORY ${dir})
  if(NOT EXISTS ${dir}/env.gsoap.h)
    file(WRITE ${dir}/env.gsoap.h "// no header or fault extensions\n")
  endif()
  set(sources ${dir}/envC.cpp)
  add_custom_command(
    OUTPUT ${sources} ${dir}/envH.h ${dir}/envStub.h
    COMMAND ${SOAPCPP2_EXECUTABLE} -2 -L -x -w -penv -d${dir} ${dir}/env.gsoap.h
    DEPENDS ${dir}/env.gsoap.h
    COMMENT "soapcpp2 env"
    VERBATIM)
  tm_webvoting_soap_generated(${sources})
  set(${out_sources} ${sources} PARENT_SCOPE)
  set(${out_dir} ${dir} PARENT_SCOPE)
endfunction()

# Generated code is not ours: no warnings, no moc, no precompiled Qt headers,
# and not batched with our sources (cmake/Layers.cmake).
function(tm_webvoting_soap_generated)
  set_source_files_properties(${ARGN} PROPERTIES GENERATED TRUE COMPILE_OPTIONS -w SKIP_AUTOGEN ON
                              SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
