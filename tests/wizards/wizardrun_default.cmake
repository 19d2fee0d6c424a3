# The driver opens every wizard it knows by its class name and prints the start program:
# head with the date, the "#cpu" line with the clock, the empty initialisation and the
# end, every line ending in CR LF. The classes come from the driver's own list (the
# registry), so a new wizard is run as well. The output goes through a file, read as
# bytes for the line ends.
#   cmake -DWIZARDRUN=<path> -DORDNER=<folder for the outputs> -P wizardrun_default.cmake
execute_process(COMMAND "${WIZARDRUN}" KeinAssistent RESULT_VARIABLE rc ERROR_VARIABLE fehler OUTPUT_QUIET)
if(NOT rc EQUAL 2 OR NOT fehler MATCHES "\\(bekannt: ([^)]*)\\)")
  message(FATAL_ERROR "wizardrun nennt seine Fenster nicht: ${rc} ${fehler}")
endif()
string(REPLACE ", " ";" klassen "${CMAKE_MATCH_1}")
list(LENGTH klassen anzahl)
if(anzahl LESS 1)
  message(FATAL_ERROR "wizardrun kennt keine Fenster")
endif()
set(muster "^; [0-9][0-9]\\.[0-9][0-9]\\.[0-9][0-9][0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]\n\n")
string(APPEND muster "#cpu = [^\t\n]+\t; @[0-9]+ MHz\n\n\n; Initialisierung\n\n+")
string(APPEND muster "end\n; \\* \\* \\* Hauptprogramm Ende \\* \\* \\*\n$")
foreach(klasse IN LISTS klassen)
  set(datei "${ORDNER}/wizardrun_default_${klasse}.a51")
  execute_process(COMMAND "${WIZARDRUN}" ${klasse} RESULT_VARIABLE rc OUTPUT_FILE "${datei}" ERROR_VARIABLE fehler)
  file(READ "${datei}" hex HEX)
  string(REGEX REPLACE "(..)" " \\1" bytes "${hex}")
  string(REGEX MATCHALL " 0a" lf "${bytes}")
  string(REGEX MATCHALL " 0d 0a" crlf "${bytes}")
  list(LENGTH lf zeilen)
  list(LENGTH crlf crlfZeilen)
  file(READ "${datei}" text)
  string(REPLACE "\r" "" text "${text}")
  # Qt's own notes on standard error are no failure; a message box or an error is.
  if(NOT rc EQUAL 0 OR NOT text MATCHES "${muster}" OR NOT zeilen EQUAL crlfZeilen
     OR fehler MATCHES "(^|\n)(Meldung|Fehler|wizardrun)")
    message(SEND_ERROR "${klasse}: rc ${rc}, ${zeilen} Zeilen, ${crlfZeilen} mit CR LF, ${fehler}\n${text}")
  else()
    message(STATUS "${klasse}: ok")
  endif()
endforeach()
