* Váha vyrobených karet ukázkové výroby karet pøi rozpouštìní režie: kolik režijních jednotek nese
* množství karet podle jednotky výrobního pøíkazu (modul a jednotka, napø. "VY01"). Personalizovaná
* karta prošla další prací a nese režie víc, karta mailingu a šit polotovaru ménì.
FUNCTION vratkorvarezie(mnozstvi, jednotka)
    DO CASE
    CASE jednotka == "VY02"
        RETURN mnozstvi * 1.5
    CASE jednotka == "VY04" .OR. jednotka == "VY05"
        RETURN mnozstvi * 0.5
    ENDCASE
    RETURN mnozstvi
