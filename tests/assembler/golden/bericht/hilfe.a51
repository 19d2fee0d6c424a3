; Hilfsroutinen
Hilfe:
        ret
