* Úkolové ceny ukázkové drátovny: Kè za kilogram výstupu, u sítí za metr.
* Stránky výkazù volají urci_qvt_cenu se šesti argumenty. Uložení extruderu dává provoz, smìnu,
* pracovníka, stroj, èíslici kostky s kódem výstupu a datum; uložení sítí provoz, smìnu, pracovníka,
* rychlost s variantou, .F. a datum; ostatní volání provoz, stroj, kód, rychlost s variantou (a typem
* tahu), .F. a datum. Provoz nebo stroj bez ceny vrací .F.: cena není k dispozici, nikdy 0.
FUNCTION urci_qvt_cenu(provoz, druhy, treti, ctvrty, paty, datum)
    LOCAL stroj, kod
    provoz = ALLTRIM(provoz)
    IF provoz == "SIT"
        RETURN 0.80
    ENDIF
    IF VARTYPE(paty) == "C"
        stroj = ALLTRIM(ctvrty)
        kod = SUBSTR(paty, 2)
    ELSE
        stroj = ALLTRIM(druhy)
        kod = treti
    ENDIF
    DO CASE
    CASE provoz == "TAH"
* Tenký drát pod 1,50 mm je pracnìjší.
        RETURN IIF(stroj == "S2", 0.45, 0.40) + IIF(VAL(SUBSTR(kod, 2, 4)) < 150, 0.10, 0)
    CASE provoz == "ZINK"
        RETURN 0.35
    CASE provoz == "TRYSK"
        RETURN 0.20
    CASE provoz == "KRUH"
        RETURN 0.30
    CASE provoz == "EXTR" .AND. stroj == "E1"
        RETURN 0.55
    ENDCASE
RETURN .F.
