; c: dritte Ebene
CMarke:
        inc r2
