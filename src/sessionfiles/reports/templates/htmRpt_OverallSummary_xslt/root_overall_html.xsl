<?xml version="1.0" encoding="UTF-8"?>
<!-- The overall summary page: one row per session, linked to its session report. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:str="http://exslt.org/strings" exclude-result-prefixes="str">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>
  <xsl:param name="filename" select="'report'"/>

  <xsl:template match="/">
    <xsl:variable name="course" select="Root/Course"/>
    <html>
      <head>
        <meta name="Generator" content="Tallomir"/>
        <title><xsl:value-of select="$course/Report/Title"/></title>
        <style type="text/css">
table { border-collapse: collapse; }
td { font-family: Verdana, sans-serif; font-size: 12pt; padding: 1px 4px; white-space: nowrap; }
.xl65 { font-size: 16pt; font-weight: 700; }
.xl66 { background: #FAF4C5; }
.xl67 { background: #FAF4C5; text-align: center; }
.xl68 { background: #D9D9D9; font-weight: 700; border: 1px solid #000000; }
.xl69 { background: #F2F2F2; border: 1px solid #000000; }
.xl70 { background: #D9D9D9; font-weight: 700; border: 1px solid #000000; text-align: center; }
.xl71 { border: 1px solid #000000; }
.xl72 { border: 1px solid #000000; text-align: center; }
.xl73 { font-size: 10pt; font-weight: 700; border: 1px solid #000000; text-align: center; }
        </style>
      </head>
      <body>
        <table border="0" cellpadding="0" cellspacing="0">
          <col width="267"/><col width="109"/><col width="211"/><col width="193"/><col width="130"/><col width="108"/><col width="113"/>
          <tr><td class="xl65" colspan="7"><xsl:value-of select="$course/Report/Title"/></td></tr>
          <tr><td colspan="7"><xsl:value-of select="$course/@name"/></td></tr>
          <tr><td colspan="7"><xsl:value-of select="$course/Report/genDT"/></td></tr>
          <tr><td colspan="7">&#160;</td></tr>
          <tr>
            <td class="xl66">Number of Sessions</td><td class="xl67"><xsl:value-of select="$course/Sessions/@nSSN"/></td><td></td>
            <td class="xl68" colspan="4">Legend</td>
          </tr>
          <tr>
            <td class="xl66">Number of Students in Class</td><td class="xl67"><xsl:value-of select="$course/@nStud"/></td><td></td>
            <td class="xl69" colspan="4">Session Average = Based only on students who responded in that session</td>
          </tr>
          <tr><td colspan="7">&#160;</td></tr>
          <tr><td colspan="7">&#160;</td></tr>
          <tr><td colspan="7">&#160;</td></tr>
          <tr><td colspan="7">&#160;</td></tr>
          <tr>
            <td class="xl70">Name</td><td class="xl70">Date</td><td class="xl70">Number of Students in Session</td>
            <td class="xl70">Number of Questions Asked</td><td class="xl70">Possible Points</td><td class="xl70">Session Average</td>
          </tr>
          <xsl:for-each select="$course/Sessions/Session">
            <tr>
              <td class="xl71">
                <xsl:choose>
                  <xsl:when test="normalize-space(fExcel) != ''">
                    <a href="{str:encode-uri(fExcel, true())}"><xsl:value-of select="nSSN"/></a>
                  </xsl:when>
                  <xsl:otherwise><a><xsl:value-of select="nSSN"/></a></xsl:otherwise>
                </xsl:choose>
              </td>
              <td class="xl72"><xsl:value-of select="cDT"/></td>
              <td class="xl72"><xsl:value-of select="nStud"/></td>
              <td class="xl72"><xsl:value-of select="nQst"/></td>
              <td class="xl72"><xsl:value-of select="pp"/></td>
              <td class="xl72"><xsl:value-of select="avgPercent"/></td>
            </tr>
          </xsl:for-each>
          <tr>
            <td></td><td class="xl73">Course Total</td><td class="xl73">-</td>
            <td class="xl73"><xsl:value-of select="$course/@qTotal"/></td>
            <td class="xl73"><xsl:value-of select="$course/@ppTotal"/></td>
            <td class="xl73">-</td>
          </tr>
          <tr>
            <td></td><td class="xl73">Course Average</td>
            <td class="xl73"><xsl:value-of select="$course/@sAvg"/></td>
            <td class="xl73"><xsl:value-of select="$course/@qAvg"/></td>
            <td class="xl73"><xsl:value-of select="$course/@ppAvg"/></td>
            <td class="xl73"><xsl:value-of select="$course/@sAvgAvgPercent"/></td>
          </tr>
        </table>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
