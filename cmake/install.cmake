# cmake --install and the Debian package: the programs in libexec/zel with their program
# files for the data base "zel" (zel + program name) as links in bin/, the launcher as "zel",
# the knowledge-base tool, zel-setup, the sample knowledge base's sources, mappings and cases
# in share/zel, and the manual pages.
include(GNUInstallDirs)
set(ZEL_LIBEXEC ${CMAKE_INSTALL_LIBEXECDIR}/zel)
set(ZEL_SHARE ${CMAKE_INSTALL_DATADIR}/zel)

# Program name -> target; the programs of the family that the tree has so far.
set(zel_programs launcher:launcher infer:infer kbmgr:kbmgr kbaux:kbaux comms:comms
    editr:editr chart:chart)
foreach(pair IN LISTS zel_programs)
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 program)
  list(GET pair 1 target)
  if(NOT TARGET ${target})
    continue()
  endif()
  install(TARGETS ${target} RUNTIME DESTINATION ${ZEL_LIBEXEC})
  if(program STREQUAL "launcher")
    set(link zel)
  else()
    set(link zel${program})
  endif()
  # A relative link, so that the installed tree can be moved (a package unpacked elsewhere).
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(RELATIVE_PATH target \"\${bin}\"
         \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ZEL_LIBEXEC}/$<TARGET_FILE_NAME:${target}>\")
    file(CREATE_LINK \"\${target}\" \"\${bin}/${link}\" SYMBOLIC)")
endforeach()
foreach(tool zelkb)
  if(TARGET ${tool})
    install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# The case generator serves the evaluation's authors, not the desk: beside the programs.
if(TARGET casegen)
  install(TARGETS casegen RUNTIME DESTINATION ${ZEL_LIBEXEC})
endif()

configure_file(${PROJECT_SOURCE_DIR}/scripts/zel-setup ${PROJECT_BINARY_DIR}/install/zel-setup
               @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/install/zel-setup DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES data/sample.kbsrc data/finding-codes.csv data/condition-codes.csv
              data/cases-synthetic.csv data/README.md data/README-evaluation.md
        DESTINATION ${ZEL_SHARE})
foreach(page IN ITEMS zel.1 zelinfer.1 zelchart.1 zelkbmgr.1 zelcomms.1 zeleditr.1 zelkb.1 zel-setup.1
              zel-files.5)
  string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section ${page})
  configure_file(${PROJECT_SOURCE_DIR}/man/${page} ${PROJECT_BINARY_DIR}/install/man/${page}
                 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/install/man/${page}
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(EXISTS ${PROJECT_SOURCE_DIR}/knowledge_base/FORMAT.md)
  install(FILES knowledge_base/FORMAT.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# The Debian package (cpack -G DEB in the build directory).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "ZEL workstation developers <zel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "diagnostic decision-support workstation for physicians (text mode)")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libtinfo6")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
